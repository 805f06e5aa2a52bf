// The server with its codes in a database, against the real engines: a
// SQLite file, and a PostgreSQL server that the tests start themselves
// (skipped, saying why, where the PostgreSQL server binaries are absent).
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "support/GiftServerProcess.h"
#include "support/PostgresProcess.h"

namespace fs = std::filesystem;

namespace {

const fs::path data_dir = fs::path(LUMO_BINARY_DIR) / "test-data" / "giftserver-db";

fs::path write_file(const std::string& name, const std::string& text) {
  fs::create_directories(data_dir);
  const fs::path f = data_dir / name;
  std::ofstream(f) << text;
  return f;
}

// Runs `giftserver ARGS`; its exit status and what it printed.
struct Ran {
  int status;
  std::string out;
};
Ran giftserver(const std::string& args) {
  const std::string cmd = std::string(LUMO_BINARY_DIR) + "/tools/giftserver " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  for (size_t n; p && (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int st = p ? pclose(p) : -1;
  return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

struct Seen {
  int status = 0;
  std::string body;
};
Seen post(int port, const std::string& code, const std::string& request_id = "") {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(10);
  client.set_read_timeout(30);
  httplib::Params form{{"code", code}};
  if (!request_id.empty()) form.emplace("request_id", request_id);
  auto res = client.Post("/check", form);
  return res ? Seen{res->status, res->body} : Seen{};
}

std::string grant(const std::string& code, const std::string& coins) {
  return R"({"code":")" + code + R"(","coins":")" + coins + R"("})";
}

lumo::test::PostgresProcess* postgres = nullptr;

class Database : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    if (!postgres) postgres = new lumo::test::PostgresProcess();
  }
  static void TearDownTestSuite() {
    delete postgres;
    postgres = nullptr;
  }
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string plain;
    for (char c : name) plain += std::isalnum(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : '_';
    plain_ = plain;
    if (std::string(GetParam()) == "postgresql") {
      if (!postgres->running()) GTEST_SKIP() << "PostgreSQL: " << postgres->why_not();
      db_ = postgres->create_database(plain);
      ASSERT_FALSE(db_.empty()) << "createdb " << plain << " failed";
    } else {
      const fs::path f = data_dir / (plain + ".db");
      for (const char* end : {"", "-wal", "-shm"}) fs::remove(f.string() + end);
      fs::create_directories(data_dir);
      db_ = f.string();
    }
  }
  Ran import(const std::string& codes) {
    // ctest runs the tests side by side: each writes its own list.
    return giftserver("import " + write_file(plain_ + "-codes.txt", codes).string() + " --db " + db_);
  }
  std::map<std::string, long> report() {
    const Ran r = giftserver("report --db " + db_);
    EXPECT_EQ(r.status, 0) << r.out;
    std::map<std::string, long> out;
    std::istringstream in(r.out);
    for (std::string key; in >> key;) in >> out[key];
    return out;
  }
  std::vector<std::string> serve(const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{"--db", db_, "--rate", "0"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  std::string db_;
  std::string plain_;
};

TEST_P(Database, EachUsePaysOnceAndARepeatedRequestGetsItsGrantAgain) {
  ASSERT_EQ(import("# launch\ngift-5 120\nMULTI 10 2\nOLD01 5 1 2020-01-01\nLATER 7 1 2999-12-31\n").status, 0);
  const struct {
    const char* code;
    const char* request;
    int status;
    const char* body;  // "" for a refusal's
  } steps[] = {
      {"gift5", "r1", 200, "GIFT5 120"},  // typed in lower case, printed with a dash
      {"GIFT5", "r1", 200, "GIFT5 120"},  // the same request: the same grant
      {"GIFT5", "r2", 410, ""},
      {"GIFT5", "", 410, ""},
      {"MULTI", "r1", 200, "MULTI 10"},
      {"MULTI", "r1", 200, "MULTI 10"},  // a repeat takes no second use
      {"MULTI", "", 200, "MULTI 10"},
      {"MULTI", "r3", 410, ""},
      {"MULTI", "r1", 200, "MULTI 10"},  // still answered once every use is gone
      {"OLD01", "r1", 410, ""},          // past its last day
      {"LATER", "", 200, "LATER 7"},
      {"NOPE1", "r1", 404, ""},
  };
  lumo::test::GiftServerProcess server(serve());
  ASSERT_TRUE(server.running());
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.code) + " " + s.request);
    const Seen seen = post(server.port(), s.code, s.request);
    EXPECT_EQ(seen.status, s.status) << seen.body;
    if (s.body[0]) {
      const std::string b = s.body;
      EXPECT_EQ(seen.body, grant(b.substr(0, b.find(' ')), b.substr(b.find(' ') + 1)));
    }
  }
  EXPECT_EQ(server.stop(), 0);
  // What was paid is in the database, not in the server: a restart keeps it.
  lumo::test::GiftServerProcess again(serve());
  ASSERT_TRUE(again.running());
  EXPECT_EQ(post(again.port(), "GIFT5", "r1").body, grant("GIFT5", "120"));
  EXPECT_EQ(post(again.port(), "GIFT5", "r9").status, 410);
  const auto r = report();
  EXPECT_EQ(r.at("codes"), 4);
  EXPECT_EQ(r.at("used_up"), 3);
  EXPECT_EQ(r.at("left"), 0);
  EXPECT_EQ(r.at("expired"), 1);
  EXPECT_EQ(r.at("grants"), 4);
  EXPECT_EQ(r.at("coins_paid"), 120 + 10 + 10 + 7);
}

TEST_P(Database, ImportAddsNewCodesOnlyAndAllOrNone) {
  ASSERT_EQ(import("AAAAA 10\nBBBBB 20 3\n").status, 0);
  {
    lumo::test::GiftServerProcess server(serve());
    ASSERT_TRUE(server.running());
    EXPECT_EQ(post(server.port(), "AAAAA").status, 200);
  }
  // A bad line anywhere leaves the database as it was.
  const Ran bad = import("CCCCC 30\nDDDDD lots\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.out.find("codes.txt:2:"), std::string::npos) << bad.out;
  EXPECT_EQ(report().at("codes"), 2);
  // Codes already there keep their coins and the uses they have paid.
  const Ran again = import("AAAAA 99\nCCCCC 30\n");
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.out.find("imported 1 new codes, 1 already there"), std::string::npos) << again.out;
  const auto r = report();
  EXPECT_EQ(r.at("codes"), 3);
  EXPECT_EQ(r.at("used_up"), 1);
  EXPECT_EQ(r.at("left"), 2);
  EXPECT_EQ(r.at("coins_paid"), 10);
}

// Two servers on one database, many clients checking the same thousand
// codes at once, each client sending every code to one server or the other
// and each grant's request again to the other server: every code pays
// exactly once, every grant made reaches its client, and the repeats get it
// again without a second payment.
TEST_P(Database, TwoServersPayEachOfAThousandCodesOnce) {
  constexpr int codes = 1000, clients = 16;
  std::string lines;
  for (int i = 0; i < codes; ++i) lines += "C" + std::to_string(10000 + i) + " " + std::to_string(i + 1) + "\n";
  ASSERT_EQ(import(lines).status, 0);
  const std::string log = (data_dir / "two-servers.log").string();
  lumo::test::GiftServerProcess a(serve(), log), b(serve(), log);
  ASSERT_TRUE(a.running());
  ASSERT_TRUE(b.running());
  const int ports[] = {a.port(), b.port()};

  std::mutex mutex;
  std::map<std::string, std::vector<std::string>> grants;  // code -> bodies of the 200s
  std::vector<std::string> faults;
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c)
    threads.emplace_back([&, c] {
      std::vector<int> order(codes);
      for (int i = 0; i < codes; ++i) order[size_t(i)] = i;
      std::shuffle(order.begin(), order.end(), std::mt19937(unsigned(c)));
      for (const int i : order) {
        const std::string code = "C" + std::to_string(10000 + i), request = "c" + std::to_string(c) + "-" + code;
        const int first = (c + i) % 2;
        const Seen seen = post(ports[first], code, request);
        std::lock_guard lock(mutex);
        if (seen.status == 200) {
          grants[code].push_back(seen.body);
          const Seen repeat = post(ports[1 - first], code, request);
          if (repeat.status != 200 || repeat.body != seen.body) faults.push_back(code + " repeat: " + repeat.body);
        } else if (seen.status != 410) {
          faults.push_back(code + ": " + std::to_string(seen.status) + " " + seen.body);
        }
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
  ASSERT_EQ(grants.size(), size_t(codes));
  for (int i = 0; i < codes; ++i) {
    const std::string code = "C" + std::to_string(10000 + i);
    ASSERT_EQ(grants[code].size(), 1u) << code;
    EXPECT_EQ(grants[code][0], grant(code, std::to_string(i + 1)));
  }
  const auto r = report();
  EXPECT_EQ(r.at("grants"), codes);
  EXPECT_EQ(r.at("used_up"), codes);
  EXPECT_EQ(r.at("coins_paid"), long(codes) * (codes + 1) / 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, Database, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return std::string(info.param); });

TEST(DatabaseServer, RefusesADatabaseItCannotUse) {
  const fs::path not_db = write_file("not-a-database.db", std::string(4096, 'x'));
  const struct {
    std::string args;
    const char* says;
  } cases[] = {
      {"--db " + not_db.string() + " --port 0", "is not a database"},
      {"--db " + (data_dir / "no" / "such" / "folder.db").string() + " --port 0", "cannot open"},
      {"--db postgresql://nobody:secret-word@127.0.0.1:1/none --port 0", "cannot connect to PostgreSQL"},
      {"report --db " + not_db.string(), "is not a database"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Ran r = giftserver(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("secret-word"), std::string::npos);  // a password never reaches a log
  }
}

}  // namespace
