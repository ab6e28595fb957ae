#include <sys/resource.h>
#include <csignal>
#include <iostream>

#include <spdlog/spdlog.h>

#include "backend/client/ServiceChatSource.h"
#include "backend/http/HttpServer.h"
#include "backend/service/GameService.h"
#include "backend/store/Database.h"
#include "server/ServerSettings.h"

namespace {

// Every chat connection is a descriptor; take the hard limit.
void RaiseFileLimit() {
  rlimit rl{};
  if (getrlimit(RLIMIT_NOFILE, &rl) == 0 && rl.rlim_cur < rl.rlim_max) {
    rl.rlim_cur = rl.rlim_max;
    setrlimit(RLIMIT_NOFILE, &rl);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace mageborn;
  server::ServerSettings settings;
  int exitCode = 0;
  if (!server::LoadServerSettings(argc, argv, settings, exitCode)) return exitCode;
  spdlog::set_level(spdlog::level::from_str(settings.logLevel));
  spdlog::set_pattern("%Y-%m-%dT%H:%M:%S.%e %l %v");
  RaiseFileLimit();

  // Stop signals are taken synchronously by this thread, so the shutdown runs outside a handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  // Clients are told to reach the chat where they reach the API.
  if (settings.service.chatPort == 0) settings.service.chatPort = settings.http.port;
  std::string folderError;
  if (!server::PrepareDatabaseFolder(settings.service.databaseUrl, folderError)) {
    spdlog::critical("event=start_failed reason=\"{}\"", folderError);
    return 1;
  }
  std::unique_ptr<backend::GameService> service;
  try {
    service = backend::GameService::Create(settings.service);
  } catch (const backend::DatabaseDamaged& e) {
    // Never served from: the operator restores it or moves it aside.
    spdlog::critical("event=database_damaged file=\"{}\" reason=\"{}\"", e.file(), e.reason());
    std::cerr << "mageborn-server: refusing to start: the database file " << e.file() << " is damaged (" << e.reason()
              << ")\n";
    return 1;
  } catch (const std::exception& e) {
    spdlog::critical("event=start_failed reason=\"{}\"", e.what());
    return 1;
  }
  if (settings.service.adminToken.empty()) spdlog::info("event=admin_disabled reason=\"no admin token configured\"");
  backend::ServiceChatSource chat(*service);
  backend::HttpServer http(*service, settings.http, &chat);
  try {
    std::uint16_t port = http.Start();
    // The line scripts and tests wait for; with --port 0 it is the only way to learn the port.
    std::cout << "listening " << settings.http.address << " " << port << std::endl;
  } catch (const std::exception& e) {
    spdlog::critical("event=listen_failed address={} port={} reason=\"{}\"", settings.http.address, settings.http.port,
                     e.what());
    return 1;
  }
  int sig = 0;
  sigwait(&stopSignals, &sig);
  spdlog::info("event=stopping signal={}", sig);
  http.Shutdown(std::chrono::milliseconds(10'000));
  return 0;
}
