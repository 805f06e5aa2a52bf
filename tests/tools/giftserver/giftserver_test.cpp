#include <gtest/gtest.h>
#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/GiftServerProcess.h"

namespace fs = std::filesystem;

namespace {

fs::path codes_file(const std::string& name, const std::string& text) {
  const fs::path f = fs::path(LUMO_BINARY_DIR) / "test-data" / ("giftserver-" + name + ".txt");
  fs::create_directories(f.parent_path());
  std::ofstream(f) << text;
  return f;
}

// What a client sees for each code posted to /check.
struct Seen {
  int status;
  std::string body;
};

Seen post(int port, const std::string& code, const std::string& request_id = "") {
  httplib::Client client("127.0.0.1", port);
  httplib::Params form{{"code", code}};
  if (!request_id.empty()) form.emplace("request_id", request_id);
  auto res = code.empty() ? client.Post("/check", "", "application/x-www-form-urlencoded")
                          : client.Post("/check", form);
  if (!res) return {0, ""};
  return {res->status, res->body};
}

TEST(GiftServer, GrantsKnownCodesOnceEachWhenAsked) {
  const fs::path f = codes_file("once", "# gifts for the launch\nLAUNC 200\nعيد01 75  # an Arabic one\n");
  for (bool once : {false, true}) {
    SCOPED_TRACE(once ? "one use per code" : "reusable codes");
    std::vector<std::string> args{"--codes", f.string()};
    if (once) args.push_back("--once");
    lumo::test::GiftServerProcess server(args);
    ASSERT_TRUE(server.running());
    const Seen first = post(server.port(), "LAUNC");
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, R"({"code":"LAUNC","coins":"200"})");
    EXPECT_EQ(post(server.port(), "LAUNC").status, once ? 410 : 200);
    EXPECT_EQ(post(server.port(), "عيد01").body, R"({"code":"عيد01","coins":"75"})");
    // Compared in the printed form: upper case, no spaces or dashes.
    EXPECT_EQ(post(server.port(), "la-unc").status, once ? 410 : 200);
    EXPECT_EQ(post(server.port(), "LAUNX").status, 404);
    EXPECT_EQ(post(server.port(), "").status, 400);
    EXPECT_EQ(server.stop(), 0);
  }
}

TEST(GiftServer, UsedCodesAndTheirRequestsStayAcrossARestart) {
  const fs::path f = codes_file("restart", "LAUNC 200\nOTHER 10\nTWICE 5 2\nOLDER 3\n");
  const fs::path used = fs::path(LUMO_BINARY_DIR) / "test-data" / "giftserver-restart-used.txt";
  std::ofstream(used) << "OLDER\n";  // a line from before request ids
  const std::vector<std::string> args{"--codes", f.string(), "--once", "--used", used.string()};
  {
    lumo::test::GiftServerProcess server(args);
    ASSERT_TRUE(server.running());
    EXPECT_EQ(post(server.port(), "LAUNC", "r1").status, 200);
    EXPECT_EQ(post(server.port(), "TWICE", "r1").status, 200);
  }
  lumo::test::GiftServerProcess again(args);
  ASSERT_TRUE(again.running());
  // A game that never saw its answer sends the same request id again and
  // gets the same grant; any other check of a used code is refused.
  const Seen repeat = post(again.port(), "LAUNC", "r1");
  EXPECT_EQ(repeat.status, 200);
  EXPECT_EQ(repeat.body, R"({"code":"LAUNC","coins":"200"})");
  EXPECT_EQ(post(again.port(), "LAUNC", "r2").status, 410);
  EXPECT_EQ(post(again.port(), "LAUNC").status, 410);
  EXPECT_EQ(post(again.port(), "TWICE", "r2").status, 200);
  EXPECT_EQ(post(again.port(), "TWICE", "r3").status, 410);
  EXPECT_EQ(post(again.port(), "OLDER").status, 410);
  EXPECT_EQ(post(again.port(), "OTHER").status, 200);
}

TEST(GiftServer, RefusesAMalformedCodesFile) {
  for (const char* text : {"LAUNC\n", "LAUNC many\n", "LAUNC -5\n", "LAUNC 99999999999\n", "LAUNC 10 0\n",
                           "LAUNC 10 2 tomorrow\n", "LAUNC 10 2 2030-13-01\n", "LAUNC 10 2 2030-01-01 x\n",
                           "LAUNC 10\nla-unc 20\n", "-- 10\n"}) {
    SCOPED_TRACE(text);
    lumo::test::GiftServerProcess server({"--codes", codes_file("bad", text).string()});
    EXPECT_FALSE(server.running());
    EXPECT_EQ(server.stop(), 2);
  }
}

TEST(GiftServer, TheStubAnswersByTheCodePosted) {
  lumo::test::GiftServerProcess stub({"--stub"});
  ASSERT_TRUE(stub.running());
  const struct {
    const char* code;
    int status;
    const char* body_start;
  } cases[] = {{"ABCDE", 200, R"({"code":"ABCDE","coins":"50"})"},
               {"OTHER", 200, R"({"code":"ZZZZZ")"},
               {"NUMBR", 200, R"({"code":"NUMBR","coins":50})"},
               {"S0204", 204, ""},
               {"S0302", 302, ""},
               {"S0429", 429, "{"},
               {"BIGBD", 200, R"({"code":"BIGBD")"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const Seen seen = post(stub.port(), c.code);
    EXPECT_EQ(seen.status, c.status);
    EXPECT_EQ(seen.body.rfind(c.body_start, 0), 0u) << seen.body.substr(0, 80);
  }
  EXPECT_GT(post(stub.port(), "BIGBD").body.size(), 1u << 20);
  EXPECT_EQ(stub.stop(), 0);
}

// What a public service needs around the check itself.
TEST(GiftServer, LimitsTooManyChecksLargeBodiesAndSlowClients) {
  const fs::path f = codes_file("limits", "LAUNC 200\n");
  lumo::test::GiftServerProcess server({"--codes", f.string(), "--rate", "3", "--client-timeout", "1"});
  ASSERT_TRUE(server.running());
  httplib::Client client("127.0.0.1", server.port());
  const auto big = client.Post("/check", "code=LAUNC&pad=" + std::string(8192, 'x'), "application/x-www-form-urlencoded");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->status, 413);
  EXPECT_EQ(post(server.port(), "LAUNC", "not an id!").status, 400);
  EXPECT_EQ(post(server.port(), "LAUNC", std::string(65, 'a')).status, 400);
  // Three a minute, the two refused above among them: the third passes, the
  // fourth is told to wait about 20 seconds.
  EXPECT_EQ(post(server.port(), "LAUNC").status, 200);
  const auto limited = client.Post("/check", httplib::Params{{"code", "LAUNC"}});
  ASSERT_TRUE(limited);
  EXPECT_EQ(limited->status, 429);
  const int retry = std::atoi(limited->get_header_value("Retry-After").c_str());
  EXPECT_GE(retry, 1);
  EXPECT_LE(retry, 20);

  // A client that sends half a request and stops is cut off, not waited
  // for: the connection closes while the test still waits far longer.
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(server.port()));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  const std::string half = "POST /check HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n";
  ASSERT_EQ(send(s, half.data(), half.size(), 0), ssize_t(half.size()));
  const timeval patience{30, 0};
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  char buf[512];
  ssize_t got;
  while ((got = recv(s, buf, sizeof buf, 0)) > 0) {
  }
  EXPECT_EQ(got, 0) << "the server kept a stalled client";
  close(s);
  EXPECT_EQ(server.stop(), 0);
}

// One line per check with the time and the status; a code is a secret, so
// no more than its first two characters ever reach the log.
TEST(GiftServer, LogsEachCheckWithoutTheWholeCode) {
  const fs::path f = codes_file("log", "LAUNC 200\n");
  const fs::path log = fs::path(LUMO_BINARY_DIR) / "test-data" / "giftserver-checks.log";
  fs::remove(log);
  {
    lumo::test::GiftServerProcess server({"--codes", f.string(), "--once"}, log.string());
    ASSERT_TRUE(server.running());
    post(server.port(), "LAUNC");
    post(server.port(), "launc");
    post(server.port(), "SECRETCODE");
  }
  std::ifstream in(log);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  const char* want[] = {" 200 LA…", " 410 LA…", " 404 SE…"};
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_NE(lines[i].find(want[i]), std::string::npos);
    EXPECT_EQ(lines[i].find("LAUNC"), std::string::npos);
    EXPECT_EQ(lines[i].find("SECR"), std::string::npos);
    EXPECT_EQ(lines[i].find("T"), 10u);  // 2026-12-26T01:02:03Z
  }
}

}  // namespace
