#pragma once
// The reference gift-code server (tools/giftserver) as a peer for tests: it
// starts on a free port of 127.0.0.1 and stops when the object goes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace lumo::test {

class GiftServerProcess {
 public:
  // args: e.g. {"--stub"} or {"--codes", file, "--once"}. The server's log
  // (a line per check) goes to log_file when one is given.
  explicit GiftServerProcess(const std::vector<std::string>& args, const std::string& log_file = "") {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      if (FILE* log = log_file.empty() ? nullptr : std::fopen(log_file.c_str(), "a")) dup2(fileno(log), STDERR_FILENO);
      close(out[0]);
      close(out[1]);
      const std::string tool = std::string(LUMO_BINARY_DIR) + "/tools/giftserver";
      std::vector<char*> argv{const_cast<char*>(tool.c_str()), const_cast<char*>("--port"), const_cast<char*>("0")};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(tool.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    // The server says where it listens once it accepts connections.
    FILE* in = fdopen(out[0], "r");
    char line[256] = {};
    if (in && std::fgets(line, sizeof line, in)) {
      const std::string text = line;
      const auto colon = text.rfind(':');
      if (text.rfind("listening on ", 0) == 0 && colon != std::string::npos) port_ = std::stoi(text.substr(colon + 1));
    }
    if (in) std::fclose(in);
  }
  ~GiftServerProcess() { stop(); }
  GiftServerProcess(const GiftServerProcess&) = delete;
  GiftServerProcess& operator=(const GiftServerProcess&) = delete;

  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The exit status once stopped (0 for a clean stop).
  int stop() {
    if (pid_ <= 0) return status_;
    kill(pid_, SIGTERM);
    int st = 0;
    waitpid(pid_, &st, 0);
    pid_ = -1;
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  int status_ = -1;
};

}  // namespace lumo::test
