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
  std::string logLevel = "info";
  std::string tlsCert;
  std::string tlsKey;
};

// Flags win over environment variables (MAGEBORN_*), which win over the TOML file (--config),
// which wins over the defaults. Returns false after printing help or an error; `exitCode` is set.
bool LoadServerSettings(int argc, char** argv, ServerSettings& out, int& exitCode);

// The admin token is the file's first line, trimmed; a missing or empty file means no admin access.
std::string ReadAdminToken(const std::string& path);

}  // namespace mageborn::server
