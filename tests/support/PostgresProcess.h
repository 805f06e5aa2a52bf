#pragma once
// A PostgreSQL server of its own for a test or a benchmark: initdb and
// pg_ctl in a temporary folder, on a free port of 127.0.0.1, stopped and
// removed when the object goes. PostgreSQL refuses to run as root, so under
// root (a CI machine) the server runs as the unprivileged "nobody", which
// owns the folder. When the server binaries are absent (Debian's postgresql
// package), or no unprivileged user exists, running() is false and
// why_not() says why, for the caller to skip with.
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lumo::test {

class PostgresProcess {
 public:
  // durable false: fsync off, for tests that need no power-cut safety.
  explicit PostgresProcess(bool durable = false) {
    bin_ = find_bin();
    if (bin_.empty()) {
      why_ = "the PostgreSQL server binaries (initdb, pg_ctl) are not installed: apt-get install postgresql";
      return;
    }
    if (geteuid() == 0) {
      const passwd* pw = getpwnam("nobody");
      if (!pw) {
        why_ = "running as root and there is no user 'nobody' to run PostgreSQL as";
        return;
      }
      uid_ = pw->pw_uid;
      gid_ = pw->pw_gid;
    }
    char dir[] = "/tmp/lumo-pg-XXXXXX";
    if (!mkdtemp(dir)) {
      why_ = "cannot make a temporary folder";
      return;
    }
    dir_ = dir;
    if (uid_ != uid_t(-1) && chown(dir, uid_, gid_) != 0) {
      why_ = "cannot hand the temporary folder to 'nobody'";
      return;
    }
    const std::string data = dir_ + "/data";
    if (!run({"initdb", "-D", data, "-U", "lumo", "--auth=trust", "-E", "UTF8", "--no-sync"})) {
      why_ = "initdb failed: " + output();
      return;
    }
    // A port that was free a moment ago; another program may take it in
    // between, so a failed start tries a few others.
    for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
      const int port = free_port();
      std::string options = "-p " + std::to_string(port) + " -k " + dir_ +
                            " -c listen_addresses=127.0.0.1 -c max_connections=300";
      if (!durable) options += " -c fsync=off -c synchronous_commit=off";
      if (run({"pg_ctl", "-D", data, "-l", dir_ + "/server.log", "-w", "-t", "60", "-o", options, "start"}))
        port_ = port;
    }
    if (port_ == 0) why_ = "pg_ctl could not start the server: " + output();
  }
  ~PostgresProcess() {
    if (port_) run({"pg_ctl", "-D", dir_ + "/data", "-m", "immediate", "-w", "stop"});
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  PostgresProcess(const PostgresProcess&) = delete;
  PostgresProcess& operator=(const PostgresProcess&) = delete;

  bool running() const { return port_ > 0; }
  const std::string& why_not() const { return why_; }
  // A fresh database of that name, and its address.
  std::string create_database(const std::string& name) {
    if (!run({"createdb", "-h", "127.0.0.1", "-p", std::to_string(port_), "-U", "lumo", name})) return "";
    return url(name);
  }
  std::string url(const std::string& name = "postgres") const {
    return "postgresql://lumo@127.0.0.1:" + std::to_string(port_) + "/" + name;
  }

 private:
  static std::string find_bin() {
    // Debian keeps them out of PATH, one folder per major version.
    std::string best;
    int best_version = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
      const std::string bin = e.path().string() + "/bin";
      const int version = std::atoi(e.path().filename().c_str());
      if (version > best_version && access((bin + "/initdb").c_str(), X_OK) == 0 &&
          access((bin + "/pg_ctl").c_str(), X_OK) == 0) {
        best = bin;
        best_version = version;
      }
    }
    if (!best.empty()) return best;
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string d; std::getline(path, d, ':');)
      if (access((d + "/initdb").c_str(), X_OK) == 0 && access((d + "/pg_ctl").c_str(), X_OK) == 0) return d;
    return "";
  }
  static int free_port() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port = ntohs(a.sin_port);
    close(s);
    return port;
  }
  // Runs one of the binaries as the server's user, its output in the folder.
  bool run(const std::vector<std::string>& args) const {
    const std::string tool = bin_ + "/" + args[0], log = dir_ + "/command.log";
    const pid_t pid = fork();
    if (pid == 0) {
      if (uid_ != uid_t(-1) && (setgroups(0, nullptr) != 0 || setgid(gid_) != 0 || setuid(uid_) != 0)) _exit(126);
      if (chdir(dir_.c_str()) != 0) _exit(126);
      // Straight to the descriptors: the parent's buffered output stays its own.
      const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) _exit(126);
      std::vector<char*> argv{const_cast<char*>(tool.c_str())};
      for (size_t i = 1; i < args.size(); ++i) argv.push_back(const_cast<char*>(args[i].c_str()));
      argv.push_back(nullptr);
      execv(tool.c_str(), argv.data());
      _exit(127);
    }
    int st = 0;
    return pid > 0 && waitpid(pid, &st, 0) == pid && WIFEXITED(st) && WEXITSTATUS(st) == 0;
  }
  std::string output() const {
    std::ifstream in(dir_ + "/command.log");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string bin_, dir_, why_;
  uid_t uid_ = uid_t(-1);
  gid_t gid_ = gid_t(-1);
  int port_ = 0;
};

}  // namespace lumo::test
