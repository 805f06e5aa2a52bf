#include <gtest/gtest.h>
#include <httplib.h>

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

Seen post(int port, const std::string& code) {
  httplib::Client client("127.0.0.1", port);
  auto res = code.empty() ? client.Post("/check", "", "application/x-www-form-urlencoded")
                          : client.Post("/check", httplib::Params{{"code", code}});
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
    EXPECT_EQ(post(server.port(), "launc").status, 404);  // codes are exact
    EXPECT_EQ(post(server.port(), "").status, 400);
    EXPECT_EQ(server.stop(), 0);
  }
}

TEST(GiftServer, UsedCodesStayUsedAcrossARestart) {
  const fs::path f = codes_file("restart", "LAUNC 200\nOTHER 10\n");
  const fs::path used = fs::path(LUMO_BINARY_DIR) / "test-data" / "giftserver-restart-used.txt";
  fs::remove(used);
  const std::vector<std::string> args{"--codes", f.string(), "--once", "--used", used.string()};
  {
    lumo::test::GiftServerProcess server(args);
    ASSERT_TRUE(server.running());
    EXPECT_EQ(post(server.port(), "LAUNC").status, 200);
  }
  lumo::test::GiftServerProcess again(args);
  ASSERT_TRUE(again.running());
  EXPECT_EQ(post(again.port(), "LAUNC").status, 410);
  EXPECT_EQ(post(again.port(), "OTHER").status, 200);
}

TEST(GiftServer, RefusesAMalformedCodesFile) {
  for (const char* text : {"LAUNC\n", "LAUNC many\n", "LAUNC 10 20\n", "LAUNC -5\n", "LAUNC 99999999999\n"}) {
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

}  // namespace
