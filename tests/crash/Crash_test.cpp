// The game killed without warning at any instant of a scripted playthrough
// (earning the follow reward, buying a pack, winning a step, paying for
// letters) loses nothing it acknowledged and pays nothing twice: after each
// kill the store opens, passes SQLite's integrity check, and holds exactly
// what one dump showed, the last one before the kill or one after it, every
// key at once (coins with the follow mark, with the squares a help
// revealed, with the frontier). Started again, the game pays a pack the
// store still counts as unfinished only when its ledger has not paid it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/Store.h"

namespace fs = std::filesystem;

namespace {

// Every key of the store, as "dump store" shows it.
using Saved = nlohmann::json;

Saved saved_in(const fs::path& db) {
  lumo::Store store(db);
  Saved out = Saved::object();
  for (const auto& e : store.entries()) {
    if (e.is_int)
      out[e.key] = e.int_value;
    else
      out[e.key] = e.text_value;
  }
  return out;
}

std::set<std::string> ledger_of(const fs::path& db) {
  std::set<std::string> out;
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT transaction_id FROM ledger;", -1, &stmt, nullptr) == SQLITE_OK)
      while (sqlite3_step(stmt) == SQLITE_ROW) out.insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(handle);
  return out;
}

// The purchases the simulated store still counts as unfinished.
std::set<std::string> unfinished_in(const fs::path& data) {
  std::set<std::string> out;
  std::ifstream in(data / "purchases.json");
  const auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_object() && j.contains("open") && j["open"].is_array())
    for (const auto& o : j["open"]) out.insert(o.value("transaction", ""));
  return out;
}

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
    seen_.push_back(j);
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

  // Starts a script (the playthrough by default); its standard output comes
  // through `out`.
  pid_t start(const fs::path& data, int& out, const std::string& script = "") {
    const std::string script_arg = script.empty() ? script_ : script;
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
            script_arg.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    out = fds[0];
    return child;
  }

  // Runs the game again on the data folder for a few seconds (the store
  // connects and hands over what it counts as unfinished) and gives the
  // store it leaves.
  Saved after_restart(const fs::path& data) {
    const fs::path script = dir_ / "restart.lumo";
    if (!fs::exists(script)) std::ofstream(script) << "wait 3\ndump store\n";
    int out = -1;
    const pid_t child = start(data, out, script.string());
    if (child <= 0) return {};
    Dumps dumps(out);
    dumps.drain();
    close(out);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || dumps.seen().empty()) return {};
    return dumps.seen().back();
  }

  const fs::path lumo_ = fs::path(LUMO_BINARY_DIR) / "app" / "lumo";
  const std::string script_ = std::string(LUMO_TEST_DIR) + "/crash/crash_play.lumo";
  fs::path dir_;
};

bool in_from(const std::vector<Saved>& states, size_t from, const Saved& saved) {
  for (size_t i = from; i < states.size(); ++i)
    if (states[i] == saved) return true;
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
  ASSERT_EQ(states.back().value("step", 0), 3);
  ASSERT_EQ(states.back().value("follow", 0), 1);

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
    }
    const Saved saved = saved_in(data / "lumo.db");
    EXPECT_TRUE(in_from(states, acked, saved)) << saved.dump() << " after dump " << acked;

    // A pack the store still counts as unfinished is paid at the next start
    // only if the ledger has not paid it already: once, whatever the kill hit.
    const std::set<std::string> ledger = ledger_of(data / "lumo.db");
    int owed = 0;
    for (const std::string& t : unfinished_in(data))
      if (!ledger.count(t)) owed += 250;
    Saved expected = saved;
    if (owed > 0) expected["coins"] = saved.value("coins", 100) + owed;
    EXPECT_EQ(after_restart(data), expected) << "started again after dump " << acked;
    EXPECT_TRUE(unfinished_in(data).empty()) << "the store was told every purchase is finished";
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
