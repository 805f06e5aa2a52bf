// The game killed without warning at any instant of a scripted playthrough
// (winning a step, paying for letters, earning the follow reward) loses
// nothing it acknowledged: after each kill the store opens, passes SQLite's
// integrity check, and its frontier and coins are what the last dump before
// the kill showed, or what came after it, never older and never garbage.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/Store.h"

namespace fs = std::filesystem;

namespace {

struct Saved {
  int step = 0, coins = 0;
};

// Reads the dumps a run writes on its standard output, one object at a time.
class Dumps {
 public:
  explicit Dumps(int fd) : fd_(fd) {}
  // Blocks until one more complete dump has arrived; false at the end.
  bool next() {
    while (true) {
      if (take()) return true;
      char chunk[4096];
      const ssize_t n = read(fd_, chunk, sizeof chunk);
      if (n <= 0) return false;
      buffer_.append(chunk, size_t(n));
    }
  }
  void drain() {
    while (next()) {
    }
  }
  const std::vector<Saved>& seen() const { return seen_; }

 private:
  bool take() {
    // "dump store" writes an object whose closing brace ends a line.
    size_t close = std::string::npos;
    for (size_t at = 0; at < buffer_.size(); ++at) {
      if (buffer_[at] == '}' && (at + 1 == buffer_.size() || buffer_[at + 1] == '\n') &&
          (at == 0 || buffer_[at - 1] == '\n' || buffer_[at - 1] == '{')) {
        close = at;
        break;
      }
    }
    if (close == std::string::npos || close + 1 >= buffer_.size()) return false;
    const auto j = nlohmann::json::parse(buffer_.substr(0, close + 1));
    seen_.push_back({j.value("step", 1), j.value("coins", 100)});
    buffer_.erase(0, close + 2);
    return true;
  }
  int fd_;
  std::string buffer_;
  std::vector<Saved> seen_;
};

class CrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "lumo-crash-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_TRUE(fs::exists(lumo_)) << lumo_ << " is missing: build the lumo target";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // A saved game at step 2 with 300 coins, the playthrough's start.
  fs::path fresh_data(int run) {
    const fs::path data = dir_ / ("run" + std::to_string(run));
    fs::create_directories(data);
    lumo::Store store(data / "lumo.db");
    store.set_int("step", 2);
    store.set_int("coins", 300);
    return data;
  }

  // Starts the playthrough; its standard output comes through `out`.
  pid_t start(const fs::path& data, int& out) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
      dup2(fds[1], 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      close(fds[0]);
      setenv("ALSOFT_DRIVERS", "null", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      const std::string data_arg = data.string();
      execl(lumo_.c_str(), "lumo", "--headless", "--seed", "1", "--data-dir", data_arg.c_str(), "--script",
            script_.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    out = fds[0];
    return child;
  }

  const fs::path lumo_ = fs::path(LUMO_BINARY_DIR) / "app" / "lumo";
  const std::string script_ = std::string(LUMO_TEST_DIR) + "/crash/crash_play.lumo";
  fs::path dir_;
};

bool in_from(const std::vector<Saved>& states, size_t from, int Saved::*field, int value) {
  for (size_t i = from; i < states.size(); ++i)
    if (states[i].*field == value) return true;
  return false;
}

TEST_F(CrashTest, AKilledPlaythroughNeverLosesWhatItAcknowledged) {
  // The whole playthrough once, for the states it goes through.
  int out = -1;
  pid_t child = start(fresh_data(0), out);
  ASSERT_GT(child, 0);
  Dumps reference(out);
  reference.drain();
  close(out);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the playthrough itself must pass";
  const std::vector<Saved> states = reference.seen();
  ASSERT_GE(states.size(), 20u);
  ASSERT_EQ(states.back().step, 3);
  ASSERT_LT(states.back().coins, 300);

  // Then killed at many instants: after each of its dumps, a little later.
  std::mt19937 random(7);
  for (size_t after = 0; after < states.size(); ++after) {
    SCOPED_TRACE(testing::Message() << "killed after dump " << after);
    const fs::path data = fresh_data(int(after) + 1);
    child = start(data, out);
    ASSERT_GT(child, 0);
    Dumps dumps(out);
    for (size_t k = 0; k <= after && dumps.next(); ++k) {
    }
    usleep(useconds_t(random() % 4000));
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    dumps.drain();  // what it wrote before it died was acknowledged too
    close(out);
    ASSERT_FALSE(dumps.seen().empty());
    const size_t acked = dumps.seen().size() - 1;

    {
      lumo::Store store(data / "lumo.db");
      EXPECT_TRUE(store.can_save());
      EXPECT_TRUE(store.kept_aside().empty()) << "nothing was damaged";
      const int step = store.get_int("step", 1), coins = store.get_int("coins", 100);
      EXPECT_TRUE(in_from(states, acked, &Saved::step, step)) << "step " << step << " after dump " << acked;
      EXPECT_TRUE(in_from(states, acked, &Saved::coins, coins)) << "coins " << coins << " after dump " << acked;
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((data / "lumo.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
  }
}

}  // namespace
