#pragma once

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <poll.h>

namespace mageborn::backend::test {

// A mageborn-server child process on 127.0.0.1 with a free port, learnt from its "listening" line.
class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> args) {
    std::vector<std::string> all = {MAGEBORN_BINARY_DIR "/src/server/mageborn-server",
                                    "--listen",
                                    "127.0.0.1",
                                    "--port",
                                    "0",
                                    "--log-level",
                                    "warn"};
    all.insert(all.end(), args.begin(), args.end());
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 20'000) > 0 && read(out[0], &c, 1) == 1) {
      if (c == '\n') {
        output_ += line + "\n";
        if (line.rfind("listening ", 0) == 0) {
          port_ = static_cast<std::uint16_t>(std::stoi(line.substr(line.rfind(' ') + 1)));
          break;
        }
        line.clear();
      } else {
        line += c;
      }
    }
    close(out[0]);
  }
  ~ServerProcess() { Stop(SIGTERM); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  std::uint16_t Port() const { return port_; }
  bool Running() const { return port_ != 0; }
  // SIGTERM for a graceful stop, SIGKILL for a crash.
  void Stop(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  // For a server that stopped on its own: its exit status.
  int Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The lines it printed before it listened (or stopped).
  const std::string& Output() const { return output_; }

 private:
  pid_t pid_ = -1;
  std::uint16_t port_ = 0;
  std::string output_;
};

}  // namespace mageborn::backend::test
