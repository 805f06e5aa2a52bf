#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <variant>

#include "engine/app/Log.h"
#include "engine/core/Engine.h"

namespace fs = std::filesystem;
using lumo::Log;
using lumo::Store;

namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "lumo-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "lumo.db";
    Log::get().clear();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  static void write_bytes(const fs::path& path, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(path, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
  fs::path file_;
};

using Value = std::variant<int, std::string>;

struct ValueCase {
  const char* name;
  std::vector<std::pair<std::string, Value>> writes;
  std::string key;
  Value def;  // its kind picks get_int or get_text
  Value expected;
  bool present;
};

const ValueCase kValueCases[] = {
    {"absent int", {}, "coins", 7, 7, false},
    {"absent text", {}, "name", std::string("none"), std::string("none"), false},
    {"int", {{"coins", 120}}, "coins", 0, 120, true},
    {"negative int", {{"delta", -5}}, "delta", 0, -5, true},
    {"int limits", {{"lo", INT_MIN}, {"hi", INT_MAX}}, "hi", 0, INT_MAX, true},
    {"int limits low", {{"lo", INT_MIN}, {"hi", INT_MAX}}, "lo", 0, INT_MIN, true},
    {"zero is a value", {{"now_step", 0}}, "now_step", 9, 0, true},
    {"text read as int", {{"coins", std::string("12")}}, "coins", 3, 3, true},
    {"int read as text", {{"word", 5}}, "word", std::string("d"), std::string("d"), true},
    {"arabic text", {{"word", std::string("كلمة")}}, "word", std::string(), std::string("كلمة"), true},
    {"empty text is not absent", {{"word", std::string()}}, "word", std::string("d"), std::string(), true},
    {"last write wins and changes kind", {{"k", 1}, {"k", std::string("t")}}, "k", std::string(), std::string("t"),
     true},
    {"quotes in key", {{"k'); DROP TABLE kv; --", 4}}, "k'); DROP TABLE kv; --", 0, 4, true},
    {"empty key", {{"", 11}}, "", 0, 11, true},
    {"keys differ by case", {{"Coins", 1}}, "coins", 2, 2, false},
};

void apply(Store& store, const ValueCase& c) {
  for (const auto& [key, value] : c.writes) {
    if (std::holds_alternative<int>(value))
      store.set_int(key, std::get<int>(value));
    else
      store.set_text(key, std::get<std::string>(value));
  }
}

void check(const Store& store, const ValueCase& c) {
  SCOPED_TRACE(c.name);
  EXPECT_EQ(store.has(c.key), c.present);
  if (std::holds_alternative<int>(c.def))
    EXPECT_EQ(Value(store.get_int(c.key, std::get<int>(c.def))), c.expected);
  else
    EXPECT_EQ(Value(store.get_text(c.key, std::get<std::string>(c.def))), c.expected);
}

TEST_F(StoreTest, ValuesReadBackAndSurviveReopening) {
  for (const ValueCase& c : kValueCases) {
    const fs::path file = dir_ / (std::string(c.name) + ".db");
    {
      Store store(file);
      ASSERT_TRUE(store.persistent());
      apply(store, c);
      check(store, c);
    }
    Store reopened(file);
    check(reopened, c);
  }
}

TEST_F(StoreTest, EntriesAreSortedByKeyAndDeleteAllEmpties) {
  Store store(":memory:");
  store.set_text("b", "two");
  store.set_int("a", 1);
  store.set_int("c", -3);
  const auto entries = store.entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_TRUE(entries[0].is_int);
  EXPECT_EQ(entries[0].int_value, 1);
  EXPECT_EQ(entries[1].key, "b");
  EXPECT_FALSE(entries[1].is_int);
  EXPECT_EQ(entries[1].text_value, "two");
  EXPECT_EQ(entries[2].int_value, -3);

  store.delete_all();
  EXPECT_TRUE(store.entries().empty());
  EXPECT_FALSE(store.has("a"));
}

struct TransactionCase {
  const char* name;
  std::function<void(Store&)> body;
  bool committed;
};

TEST_F(StoreTest, TransactionCommitsAllOrNothing) {
  const TransactionCase cases[] = {
      {"plain commit",
       [](Store& s) {
         s.set_int("coins", 200);
         s.set_text("word", "new");
       },
       true},
      {"throws midway",
       [](Store& s) {
         s.set_int("coins", 200);
         throw std::runtime_error("out of words");
         s.set_text("word", "new");
       },
       false},
      {"throws something that is not an exception", [](Store& s) {
         s.set_int("coins", 200);
         throw 42;
       },
       false},
      {"nested commit joins the outer one",
       [](Store& s) {
         s.transaction([&] { s.set_int("coins", 200); });
         s.set_text("word", "new");
       },
       true},
      {"failure inside a nested call rolls back the outer one",
       [](Store& s) {
         s.set_int("coins", 200);
         EXPECT_FALSE(s.transaction([&] {
           s.set_text("word", "new");
           throw std::runtime_error("inner");
         }));
         s.set_int("extra", 1);
       },
       false},
      {"outer failure after a nested commit takes the nested writes too",
       [](Store& s) {
         EXPECT_TRUE(s.transaction([&] { s.set_int("coins", 200); }));
         throw std::runtime_error("outer");
       },
       false},
      {"wipe and rewrite",
       [](Store& s) {
         s.delete_all();
         s.set_int("coins", 200);
         s.set_text("word", "new");
       },
       true},
  };
  for (const TransactionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir_ / (std::string(c.name) + ".db");
    {
      Store store(file);
      store.set_int("coins", 100);
      store.set_text("word", "old");
      bool result = false;
      EXPECT_NO_THROW(result = store.transaction([&] { c.body(store); }));
      EXPECT_EQ(result, c.committed);
      // The store stays usable after a rollback.
      store.set_int("after", 1);
    }
    Store reopened(file);
    EXPECT_EQ(reopened.get_int("coins", 0), c.committed ? 200 : 100);
    EXPECT_EQ(reopened.get_text("word", ""), c.committed ? "new" : "old");
    EXPECT_FALSE(reopened.has("extra"));
    EXPECT_TRUE(reopened.has("after"));
  }
  EXPECT_TRUE(Log::get().contains("out of words"));
}

// A second process writes keys one by one and acknowledges each write after
// set_int returns; we kill it without warning, and every acknowledged key
// must be in the file: with the checks at open, and with the checks left
// for after the first frame (the first write makes them).
TEST_F(StoreTest, AcknowledgedWritesSurviveAKilledProcess) {
  for (const Store::Checks checks : {Store::Checks::at_open, Store::Checks::later}) {
  SCOPED_TRACE(checks == Store::Checks::later ? "checks later" : "checks at open");
  const fs::path file = dir_ / (checks == Store::Checks::later ? "later.db" : "at-open.db");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    Store store(file, checks);
    for (int i = 0; i < 1000000; ++i) {
      store.set_int("k" + std::to_string(i), i);
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
    _exit(0);
  }
  close(fds[1]);

  const auto read_ack = [&](int& index) {
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&index);
    while (got < sizeof index) {
      const ssize_t n = read(fds[0], bytes + got, sizeof index - got);
      if (n <= 0) return false;
      got += static_cast<size_t>(n);
    }
    return true;
  };
  int last = -1;
  int index = 0;
  while (last < 300 && read_ack(index)) last = index;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";
  // Acknowledgements already in the pipe count too.
  while (read_ack(index)) last = index;
  close(fds[0]);
  ASSERT_GE(last, 300);

  Store store(file);
  ASSERT_TRUE(store.persistent());
  int missing = 0;
  for (int i = 0; i <= last; ++i)
    if (store.get_int("k" + std::to_string(i), -1) != i) ++missing;
  EXPECT_EQ(missing, 0) << "of " << last + 1 << " acknowledged writes";
  }
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
  struct Damage {
    const char* name;
    std::function<void(const fs::path&)> harm;
  };
  const Damage damages[] = {
      {"zeroed file", [](const fs::path& f) { write_bytes(f, std::string(5000, '\0')); }},
      {"cut inside its header", [](const fs::path& f) { write_bytes(f, std::string("SQLite for", 10)); }},
      {"torn table page",
       [this](const fs::path& f) {
         {
           Store store(f);
           for (int i = 0; i < 50; ++i) store.set_text("key" + std::to_string(i), std::string(100, 'x'));
         }
         // Page 2 holds the table; scribble over its header.
         write_bytes(f, std::string(64, '\xff'), 4096);
       }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    Log::get().clear();
    const fs::path file = dir_ / (std::string(d.name) + ".db");
    d.harm(file);
    const std::string damaged_bytes = read_bytes(file);
    const fs::path aside = file.string() + ".damaged-1";
    {
      Store store(file);
      EXPECT_TRUE(store.persistent());
      EXPECT_TRUE(store.can_save());
      EXPECT_EQ(store.kept_aside(), aside) << "the player is told where it went";
      EXPECT_TRUE(store.entries().empty());
      store.set_int("coins", 5);
    }
    EXPECT_EQ(read_bytes(aside), damaged_bytes) << "the damaged file is kept as it was";
    bool named_both = false;
    for (const auto& line : Log::get().lines())
      if (line.rfind("error:", 0) == 0 && line.find(file.string() + " ") != std::string::npos &&
          line.find(aside.string()) != std::string::npos)
        named_both = true;
    EXPECT_TRUE(named_both) << "an error line names the file and where it went";

    Store reopened(file);
    EXPECT_EQ(reopened.get_int("coins", 0), 5);
  }

  // A second damaged file does not overwrite the first one moved aside.
  const fs::path file = dir_ / "zeroed file.db";
  write_bytes(file, std::string(5000, '\0'));
  Store again(file);
  EXPECT_TRUE(fs::exists(file.string() + ".damaged-1"));
  EXPECT_TRUE(fs::exists(file.string() + ".damaged-2"));
}

// The desktop game reads its store for the first frame before it checks it
// (Checks::later). Until then the file is only read: nothing is made or
// written, and the first write makes the checks first, so no write is
// acknowledged unchecked. A store that fails them is left as it was found,
// and opened again with the checks at open it is found out as ever: moved
// aside, or read into memory when it cannot be written.
TEST_F(StoreTest, ChecksLeftForAfterTheFirstFrameStillFindEverything) {
  sqlite3* holder = nullptr;  // another program holding the write lock
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> prepare;
    std::optional<int> first_read;  // coins, where the file can tell
    bool passes;
    std::function<void(const fs::path&, Store&)> reopened;  // with the checks at open
  };
  const auto saved = [](const fs::path& f) {
    Store store(f);
    store.set_int("coins", 70);
    for (int i = 0; i < 50; ++i) store.set_text("key" + std::to_string(i), std::string(100, 'x'));
  };
  const Case cases[] = {
      {"no store yet", [](const fs::path&) {}, 0, true,
       [](const fs::path&, Store& s) { EXPECT_EQ(s.get_int("coins", 0), 71); }},
      {"a sound store", saved, 70, true, [](const fs::path&, Store& s) { EXPECT_EQ(s.get_int("coins", 0), 71); }},
      {"torn table page",
       [&](const fs::path& f) {
         saved(f);
         write_bytes(f, std::string(64, '\xff'), 4096);
       },
       std::nullopt, false,
       [](const fs::path& f, Store& s) {
         EXPECT_EQ(s.kept_aside(), fs::path(f.string() + ".damaged-1"));
         EXPECT_TRUE(s.can_save());
         EXPECT_TRUE(s.entries().empty());
       }},
      {"cannot be written",
       [&](const fs::path& f) {
         saved(f);
         ASSERT_EQ(sqlite3_open(f.c_str(), &holder), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
       },
       70, false,
       [](const fs::path&, Store& s) {
         EXPECT_FALSE(s.can_save());
         EXPECT_EQ(s.get_int("coins", 0), 70);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir_ / (std::string(c.name) + ".db");
    c.prepare(file);
    const bool there = fs::exists(file);
    const std::string before = read_bytes(file);
    {
      Store store(file, Store::Checks::later);
      EXPECT_TRUE(store.checks_pending());
      EXPECT_TRUE(store.kept_aside().empty());
      if (c.first_read) EXPECT_EQ(store.get_int("coins", 0), *c.first_read);
      store.entries();
      EXPECT_EQ(fs::exists(file), there) << "no store is made before the checks";
      EXPECT_EQ(read_bytes(file), before) << "nothing is written before the checks";
      EXPECT_EQ(store.set_int("coins", 71), c.passes) << "the first write waits for the checks";
      EXPECT_FALSE(store.checks_pending());
      EXPECT_EQ(store.finish_checks(), c.passes);
      if (!c.passes) {
        EXPECT_FALSE(store.can_save());
        EXPECT_FALSE(store.set_int("coins", 72));
      }
    }
    if (!c.passes) EXPECT_EQ(read_bytes(file), before) << "a store that failed is left as it was found";
    Store reopened(file);
    c.reopened(file, reopened);
    if (!c.passes && !reopened.kept_aside().empty()) EXPECT_EQ(read_bytes(reopened.kept_aside()), before);
    if (holder) {
      sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
      sqlite3_close(holder);
      holder = nullptr;
    }
  }
}

TEST_F(StoreTest, UnopenableFileFallsBackToMemory) {
  write_bytes(dir_ / "a-file", "x");
  const fs::path impossible = dir_ / "a-file" / "lumo.db";  // parent is not a folder, even for root
  Store store(impossible);
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(store.file(), impossible);
  EXPECT_TRUE(Log::get().contains("error: store: cannot open " + impossible.string()));
  store.set_int("coins", 3);
  EXPECT_EQ(store.get_int("coins", 0), 3);
  EXPECT_TRUE(store.transaction([&] { store.set_int("coins", 4); }));
  EXPECT_EQ(store.get_int("coins", 0), 4);
}

// Whatever stands at the store's paths that SQLite cannot use is moved
// aside by a rename, every byte kept (a link is moved, not what it points
// to), a new store starts and saves, and the player is told where it went.
TEST_F(StoreTest, WhatTheStoreCannotUseIsMovedAsideAndANewStoreSaves) {
  struct Case {
    const char* name;
    const char* path;  // beside the store: "" is the store itself
    std::function<void(const fs::path&)> put;
  };
  const Case cases[] = {
      {"text", "", [](const fs::path& p) { write_bytes(p, std::string(5000, '\x5a') + "the player's own notes"); }},
      {"a store whose first 100 bytes were overwritten", "",
       [](const fs::path& p) {
         Store(p).set_int("coins", 5);
         write_bytes(p, std::string(100, '\x41'));
       }},
      {"a folder", "", [](const fs::path& p) { fs::create_directory(p); }},
      {"a FIFO", "", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a link to nowhere", "", [](const fs::path& p) { fs::create_symlink("gone/away", p); }},
      {"a link to a device", "", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a folder at -wal", "-wal", [](const fs::path& p) { fs::create_directory(p); }},
      {"a folder at -shm", "-shm", [](const fs::path& p) { fs::create_directory(p); }},
      {"a folder at -journal", "-journal", [](const fs::path& p) { fs::create_directory(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::get().clear();
    const fs::path dir = dir_ / c.name;
    fs::create_directory(dir);
    const fs::path file = dir / "lumo.db";
    const fs::path at = file.string() + c.path;
    c.put(at);
    const fs::file_status before = fs::symlink_status(at);
    const bool plain = fs::is_regular_file(before);
    const std::string bytes = plain ? read_bytes(at) : "";
    const fs::path aside = at.string() + ".damaged-1";
    {
      Store store(file);
      EXPECT_TRUE(store.can_save());
      EXPECT_TRUE(store.persistent());
      EXPECT_EQ(store.kept_aside(), aside) << "the player is told where it went";
      EXPECT_TRUE(store.set_int("coins", 7));
    }
    EXPECT_EQ(fs::symlink_status(aside).type(), before.type()) << "moved as it was, not followed";
    if (plain) EXPECT_EQ(read_bytes(aside), bytes) << "every byte kept";
    EXPECT_TRUE(Log::get().contains("moved it to " + aside.string()));
    EXPECT_EQ(Store(file).get_int("coins", 0), 7);
  }
}

// What cannot be moved (a folder that takes no changes) keeps the game
// playing from memory, the folder named, nothing touched.
TEST_F(StoreTest, WhatCannotBeMovedAsideLeavesTheGameInMemoryAndNamesTheFolder) {
  const std::string bytes = "the player's own notes";
  write_bytes(file_, bytes);
  const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  int flags = 0;
  ASSERT_EQ(ioctl(fd, FS_IOC_GETFLAGS, &flags), 0);
  const int frozen = flags | FS_IMMUTABLE_FL;
  if (ioctl(fd, FS_IOC_SETFLAGS, &frozen) != 0) {
    ::close(fd);
    GTEST_SKIP() << "this file system cannot make a folder unchangeable here";
  }
  {
    Store store(file_);
    EXPECT_FALSE(store.can_save());
    EXPECT_EQ(store.blocked_folder(), dir_);
    EXPECT_TRUE(store.kept_aside().empty());
    store.set_int("coins", 5);
    EXPECT_EQ(store.get_int("coins", 0), 5) << "the game plays on in memory";
  }
  ioctl(fd, FS_IOC_SETFLAGS, &flags);
  ::close(fd);
  EXPECT_EQ(read_bytes(file_), bytes);
  EXPECT_TRUE(Log::get().contains("the folder " + dir_.string()));
}

// Each write says whether it is on disk, and one that fails inside a
// transaction takes the transaction's earlier writes with it.
TEST_F(StoreTest, AFailedWriteIsReportedAndDoomsItsTransaction) {
  {
    Store store(file_);
    ASSERT_TRUE(store.set_int("coins", 100));
    const bool committed = store.transaction([&] {
      EXPECT_TRUE(store.set_int("coins", 200));
      store.fail_writes(true);
      EXPECT_FALSE(store.set_text("word", "new"));
    });
    EXPECT_FALSE(committed);
    EXPECT_FALSE(store.set_int("coins", 300));
    EXPECT_FALSE(store.delete_all());
    store.fail_writes(false);
    EXPECT_EQ(store.get_int("coins", 0), 100);
  }
  Store reopened(file_);
  EXPECT_EQ(reopened.get_int("coins", 0), 100);
  EXPECT_FALSE(reopened.has("word"));
}

// A store that opens but cannot be written (another program holds its
// write lock) is found out when it opens, and still shows the saved game.
TEST_F(StoreTest, AStoreThatCannotBeWrittenIsReportedAtOnceAndStillRead) {
  {
    Store store(file_);
    store.set_int("coins", 70);
    store.set_int("step", 9);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    Store store(file_);
    EXPECT_FALSE(store.can_save());
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.get_int("coins", 0), 70);
    EXPECT_EQ(store.get_int("step", 0), 9);
    EXPECT_TRUE(Log::get().contains("cannot write to " + file_.string()));
  }
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

// Two copies of the game on one store would write over each other's coins:
// the second one reads the saved game and saves nothing.
TEST_F(StoreTest, ASecondCopyOfTheGameSavesNothing) {
  Store first(file_);
  ASSERT_TRUE(first.set_int("coins", 40));
  {
    Store second(file_);
    EXPECT_FALSE(second.can_save());
    EXPECT_EQ(second.get_int("coins", 0), 40);
    second.set_int("coins", 999);
    EXPECT_TRUE(Log::get().contains("another copy of the game is using"));
  }
  EXPECT_TRUE(first.set_int("coins", 41));
  EXPECT_EQ(first.get_int("coins", 0), 41);
}

// The lock file deleted under the first copy, or something else in its
// place: the second copy still finds the store held and writes nothing, and
// the first one goes on saving.
TEST_F(StoreTest, NoLockFileLetsASecondCopyIn) {
  struct Case {
    const char* name;
    bool before_first;  // harm done before the first copy starts
    std::function<void(const fs::path&)> harm;
  };
  const Case cases[] = {
      {"deleted while the first copy runs", false, [](const fs::path& lock) { fs::remove(lock); }},
      {"a folder in its place", true, [](const fs::path& lock) { fs::create_directory(lock); }},
      {"a link to nowhere in its place", true, [](const fs::path& lock) { fs::create_symlink("gone/away", lock); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = dir_ / c.name;
    fs::create_directory(dir);
    const fs::path file = dir / "lumo.db";
    const fs::path lock = file.string() + ".lock";
    if (c.before_first) c.harm(lock);
    Store first(file);
    if (!c.before_first) c.harm(lock);
    ASSERT_TRUE(first.set_int("coins", 40));
    {
      Store second(file);
      EXPECT_FALSE(second.can_save());
      EXPECT_TRUE(second.in_use_elsewhere());
      EXPECT_EQ(second.get_int("coins", 0), 40);
      second.set_int("coins", 999);
    }
    EXPECT_TRUE(first.can_save());
    EXPECT_TRUE(first.set_int("coins", 41));
    EXPECT_EQ(first.get_int("coins", 0), 41);
  }
}

// What was checkpointed (at the game's last idle moment) is in the store file
// itself: a write-ahead log that a crash leaves behind and that is then
// zeroed or torn costs none of it, and is moved aside under a name of its own.
TEST_F(StoreTest, CheckpointedWritesDoNotDependOnTheWriteAheadLog) {
  struct Harm {
    const char* name;
    std::function<void(const fs::path& wal)> harm;
  };
  const Harm harms[] = {
      {"zeroed", [](const fs::path& wal) { write_bytes(wal, std::string(size_t(fs::file_size(wal)), '\0')); }},
      {"header scribbled", [](const fs::path& wal) { write_bytes(wal, std::string(32, '\x33')); }},
  };
  for (const Harm& h : harms) {
    SCOPED_TRACE(h.name);
    const fs::path file = dir_ / (std::string(h.name) + ".db");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Store store(file);
      for (int i = 1; i <= 40; ++i) store.set_int("coins", i);
      store.set_int("step", 7);
      store.checkpoint();
      store.set_int("hint", 3);  // in the log alone
      raise(SIGKILL);  // no close: the log stays beside the store
    }
    int status = 0;
    waitpid(child, &status, 0);
    const fs::path wal = file.string() + "-wal";
    ASSERT_TRUE(fs::exists(wal));
    if (fs::file_size(wal) == 0) write_bytes(wal, std::string(4096, '\0'));
    h.harm(wal);
    Log::get().clear();
    Store store(file);
    EXPECT_TRUE(store.can_save());
    EXPECT_EQ(store.get_int("coins", 0), 40);
    EXPECT_EQ(store.get_int("step", 0), 7);
    EXPECT_EQ(store.kept_aside(), fs::path(wal.string() + ".damaged-1")) << "the damaged log is kept and named";
    EXPECT_TRUE(fs::exists(wal.string() + ".damaged-1"));
  }
}

// The store is one plain file in the data folder, whatever a setting says:
// a path would let the game move any file of the player's aside.
TEST_F(StoreTest, TheStoreFileSettingNamesAFileInTheDataFolderOnly) {
  const fs::path data = dir_ / "data";
  fs::create_directories(data);
  const std::string victim_bytes = "a letter the player wrote";
  write_bytes(dir_ / "victim.txt", victim_bytes);
  for (const std::string& name : std::vector<std::string>{"../victim.txt", (dir_ / "victim.txt").string(), "..", ""}) {
    SCOPED_TRACE(name);
    Log::get().clear();
    lumo::EngineConfig config;
    config.data_dir = data;
    config.setting_flags = {{"store.file", name}};
    lumo::Engine engine(config);
    EXPECT_EQ(engine.store().file(), data / "lumo.db");
    EXPECT_TRUE(engine.store().can_save());
    EXPECT_TRUE(Log::get().contains("'store.file' must be a plain file name inside the data folder"));
  }
  EXPECT_EQ(read_bytes(dir_ / "victim.txt"), victim_bytes);
  EXPECT_FALSE(fs::exists(dir_ / "victim.txt.damaged-1"));
}

}  // namespace
