/*
 * Sets up a throwaway backend for tests and the clients that talk to it. BackendFaces owns the
 * service, its chat source and, for the HTTP face, a server. NewClient returns the same
 * BackendClient type for either face, so a test body need not know which one it runs on. PollUntil
 * then plays the part of the frame loop that delivers results.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "backend/client/BackendClient.h"
#include "backend/client/InProcessChatConnection.h"
#include "backend/client/InProcessTransport.h"
#include "backend/client/ServiceChatSource.h"
#include "backend/http/HttpServer.h"
#include "backend/http/HttpTransport.h"
#include "backend/http/WebSocketChatConnection.h"
#include "backend/service/GameService.h"

namespace mageborn::backend::test {

// The random suffix keeps tests that run at the same time out of each other's database. The caller
// has to delete the directory.
inline std::filesystem::path FreshDir(const std::string& stem) {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}

inline const char* kAdminToken = "test-admin-token";

inline ServiceConfig TestConfig(const std::string& dbUrl) {
  ServiceConfig c;
  c.databaseUrl = dbUrl;
  c.adminToken = kAdminToken;
  c.passwordHashStrength = PasswordHashStrength::Minimum;
  // Limits far above what the scenarios send, so that ordinary calls are not refused for their
  // rate.
  c.accountRate = 10'000;
  c.addressRate = 100'000;
  c.rankings = {{"Rank_Level", "Rank_Level", "Level"}};
  c.badWords = {"badword"};
  return c;
}

enum class Face { InProcess, Http };

inline std::string FaceName(const ::testing::TestParamInfo<Face>& info) {
  return info.param == Face::InProcess ? "InProcess" : "Http";
}

// One service on a fresh SQLite file, reached either directly or over loopback HTTP/WebSocket.
class BackendFaces {
 public:
  explicit BackendFaces(Face face) : face_(face), dir_(FreshDir("mageborn-api")) {
    service_ = GameService::Create(TestConfig("sqlite://" + (dir_ / "game.db").string()));
    chat_ = std::make_unique<ServiceChatSource>(*service_);
    if (face_ == Face::Http) {
      server_ = std::make_unique<HttpServer>(*service_, HttpServerOptions{}, chat_.get());
      port_ = server_->Start();
    }
  }
  // Tears down in reverse order of use: the server refers to the service and the chat source, and
  // the chat source to the service. The directory goes last, once the service is gone, and the
  // error_code form keeps a failed delete from throwing in a destructor.
  ~BackendFaces() {
    server_.reset();
    chat_.reset();
    service_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::unique_ptr<BackendClient> NewClient() {
    if (face_ == Face::InProcess) {
      // The factories copy plain pointers and may run after this method returns, so the client
      // must not outlive this object.
      GameService* svc = service_.get();
      ServiceChatSource* chat = chat_.get();
      return std::make_unique<BackendClient>(
          [svc] { return std::make_unique<InProcessTransport>(*svc); },
          [svc, chat] { return std::make_unique<InProcessChatConnection>(*svc, *chat); });
    }
    std::uint16_t port = port_;
    return std::make_unique<BackendClient>(
        [port] {
          return std::make_unique<HttpTransport>(HttpTransport::Options{"127.0.0.1", port});
        },
        [port] { return std::make_unique<WebSocketChatConnection>("127.0.0.1", port); });
  }

  GameService& Service() { return *service_; }
  // Null for the in-process face, which starts no server.
  HttpServer* Server() { return server_.get(); }

 private:
  Face face_;
  std::filesystem::path dir_;
  std::unique_ptr<GameService> service_;
  std::unique_ptr<ServiceChatSource> chat_;
  std::unique_ptr<HttpServer> server_;
  std::uint16_t port_ = 0;
};

// The game's frame loop: poll everything until `pred` holds (at most five seconds).
template <class Pred>
bool PollUntil(BackendClient& c, Pred pred) {
  // Only this one client is polled. A test waiting on several must poll the others inside pred,
  // which runs before every round and once more at the end.
  for (int i = 0; i < 5000 && !pred(); ++i) {
    c.Queue().Poll();
    c.PollAsync();
    c.Chat().Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return pred();
}

}  // namespace mageborn::backend::test
