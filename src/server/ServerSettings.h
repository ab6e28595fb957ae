#pragma once

#include <string>
#include <vector>

#include "backend/http/HttpServerOptions.h"
#include "backend/service/ServiceConfig.h"

namespace mageborn::server {

struct ServerSettings {
  backend::HttpServerOptions http;
  backend::ServiceConfig service;
  std::string adminTokenFile;
  std::string metricsTokenFile;
  std::string logLevel = "info";
  std::string tlsCert;
  std::string tlsKey;
  std::string storePublicKeyFile;
  std::string gameDataDir;  // the game data the purchase sheets are read from
};

// Flags win over environment variables (MAGEBORN_*), which win over the TOML file (--config),
// which wins over the defaults. Returns false after printing help or an error; `exitCode` is set.
bool LoadServerSettings(int argc, char** argv, ServerSettings& out, int& exitCode);

// The admin token is the file's first line, trimmed. A file that was named but is missing,
// empty, or open to the group or others is refused (false, `error` says why and what to do):
// quietly running without admin routes, or with a token others can read, would surprise.
bool ReadAdminToken(const std::string& path, std::string& token, std::string& error);

// Reads the store's public key file and, from the game's data folder, what each product
// delivers. False with `error` when either cannot be read.
bool ReadStoreSettings(ServerSettings& s, std::string& error);

// For a sqlite:// database, creates the folder its file goes in when missing (0700). False with
// `error` naming the folder and what to do when it cannot be made.
bool PrepareDatabaseFolder(const std::string& databaseUrl, std::string& error);

}  // namespace mageborn::server
