/*
 * Runs the form-posting client against a live local HTTP server on its own thread, and against
 * ports that stay silent or refuse. Requests are queued with a callback, and the tests expect
 * answers to be handed over only while poll() runs, so they call drive() before looking at what
 * the callbacks stored. The server's routes echo the form, fail, answer too much or redirect, and
 * a table pairs each with the expected status, body or error text. Further tests cover the total
 * timeout, closing with requests under way and a callback that throws.
 */
#include "engine/net/Http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/app/Log.h"

using lumo::Http;
using lumo::HttpAnswer;
using lumo::HttpOptions;
using Clock = std::chrono::steady_clock;

namespace {

// A socket on 127.0.0.1 that listens but never accepts: connections complete
// in the kernel and then hear nothing. With keep_listening false it is closed
// again, leaving a port nobody answers on.
struct SilentPort {
  int fd = -1;
  int port = 0;
  explicit SilentPort(bool keep_listening) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks bind to pick a free one; getsockname then reads back which
    // it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    if (keep_listening) {
      listen(fd, 8);
    } else {
      close(fd);
      // Marks the descriptor as gone, so the destructor doesn't close a number that may belong to
      // something else by then.
      fd = -1;
    }
  }
  ~SilentPort() {
    if (fd >= 0) close(fd);
  }
};

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Answers with both fields and the number of fields received. The count shows a value broken
    // at its own '&': \"a&b=c+d e%\" sent unescaped would arrive as two fields, making three in
    // all.
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_param_value("word") + "|" + req.get_param_value("code") + "|" +
                          std::to_string(req.params.size()),
                      "text/plain");
    });
    server_.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
    server_.Post("/big", [](const httplib::Request&, httplib::Response& res) {
      // 204800 bytes, well over the 65536 the table test allows.
      res.set_content(std::string(200 * 1024, 'x'), "text/plain");
    });
    // Status 307 keeps the method and the body, so the whole form has to arrive a second time at
    // /echo.
    server_.Post("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo", 307); });
    server_.Post("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/secret", 307);
    });
    // Redirects by full address: only the service's own scheme, host and
    // port are believed, whatever the other place would answer.
    const auto to = [this](const std::string& path, std::function<std::string()> where) {
      // where is called at each request and not here, because port_ is still 0 until the bind
      // further down.
      server_.Post(path, [where](const httplib::Request&, httplib::Response& res) { res.set_redirect(where(), 307); });
    };
    to("/to-self", [this] { return "http://127.0.0.1:" + std::to_string(port_) + "/echo"; });
    to("/to-other-port", [this] { return "http://127.0.0.1:" + std::to_string(port_ + 1) + "/echo"; });
    to("/to-other-host", [this] { return "http://localhost:" + std::to_string(port_) + "/echo"; });
    to("/to-https", [this] { return "https://127.0.0.1:" + std::to_string(port_) + "/echo"; });
    to("/loop", [] { return "/loop"; });
    // Binding before the thread starts means the port is known to every test by the time its body
    // runs.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  void TearDown() override {
    // stop() makes the listening call return, so the join that follows can finish. The thread must
    // be joined before its object is destroyed, or the process is terminated.
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Polls until no request is pending or the limit has passed. Running out of time is not reported
  // here, so callers must check that their answer came.
  static void drive(Http& http, std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto end = Clock::now() + limit;
    while (http.pending() > 0 && Clock::now() < end) {
      http.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

struct Case {
  const char* name;
  std::string url;
  int status;
  const char* body;   // exact, when ok
  const char* error;  // part of the error text, or nullptr when ok
};

TEST_F(HttpTest, FormsArriveIntactAndAnswersAreReported) {
  const SilentPort closed(false);
  // The status is that of the last answer heard, even when the request failed: 200 for the
  // oversized body, whose header had already arrived, 307 for a refused redirect, and 0 where no
  // HTTP answer came at all.
  const Case cases[] = {
      {"fields arrive intact", url("/echo"), 200, "كود الهدية|a&b=c+d e%|2", nullptr},
      {"redirect within http is followed", url("/moved"), 200, "كود الهدية|a&b=c+d e%|2", nullptr},
      {"server error keeps its status", url("/fail"), 500, "broken", nullptr},
      {"oversized answer refused", url("/big"), 200, "", "answer too large"},
      {"redirect to another protocol refused", url("/to-ftp"), 307, "", "ftp"},
      {"redirect by full address to itself is followed", url("/to-self"), 200, "كود الهدية|a&b=c+d e%|2", nullptr},
      {"redirect to another port refused", url("/to-other-port"), 307, "", "away from the service"},
      {"redirect to another host refused", url("/to-other-host"), 307, "", "away from the service"},
      {"redirect to another scheme refused", url("/to-https"), 307, "", "away from the service"},
      {"endless redirects end", url("/loop"), 307, "", "more than three redirects"},
      {"nobody on the port", "http://127.0.0.1:" + std::to_string(closed.port) + "/", 0, "", "connect"},
      {"files are not fetched", "file:///etc/passwd", 0, "", "not supported"},
  };
  HttpOptions options;
  options.max_answer_bytes = 64 * 1024;
  Http http(options);
  // Sized up front, one slot for each case, so the callbacks can write by index in whatever order
  // the answers arrive.
  std::vector<std::optional<HttpAnswer>> answers(std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i)
    http.post_form(cases[i].url, {{"word", "كود الهدية"}, {"code", "a&b=c+d e%"}},
                   [&answers, i](const HttpAnswer& a) { answers[i] = a; });
  // Nothing has been polled yet, so every request still counts as pending, even those that fail
  // without a connection.
  EXPECT_EQ(http.pending(), std::size(cases));
  for (const auto& a : answers) EXPECT_FALSE(a) << "answers arrive only through poll()";
  drive(http);
  EXPECT_EQ(http.pending(), 0u);

  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(answers[i]);
    const HttpAnswer& a = *answers[i];
    EXPECT_EQ(a.status, c.status);
    if (c.error) {
      EXPECT_FALSE(a.ok());
      EXPECT_NE(a.error.find(c.error), std::string::npos) << a.error;
      // A failed request hands over no part of a body, not even what was read before the size
      // limit was passed.
      EXPECT_TRUE(a.body.empty());
    } else {
      EXPECT_TRUE(a.error.empty()) << a.error;
      // An HTTP error status is not a transport error: the 500 case has an empty error text and
      // keeps its body \"broken\", yet ok() is false.
      EXPECT_EQ(a.ok(), c.status == 200);
      EXPECT_EQ(a.body, c.body);
    }
  }
}

TEST_F(HttpTest, SilentServerEndsWithinTheTotalTimeout) {
  const SilentPort silent(true);
  HttpOptions options;
  // Far below the 3 seconds checked after the drive and the 10 seconds drive() allows, so a slow
  // machine still passes while a client that ignores this limit does not.
  options.total_timeout_ms = 500;
  Http http(options);
  std::optional<HttpAnswer> answer;
  const auto start = Clock::now();
  http.post_form("http://127.0.0.1:" + std::to_string(silent.port) + "/code", {{"code", "x"}},
                 [&](const HttpAnswer& a) { answer = a; });
  drive(http);
  ASSERT_TRUE(answer);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
  EXPECT_FALSE(answer->ok());
  EXPECT_EQ(answer->status, 0);
  // Leaves off the first letter so that both \"Timeout\" and \"timeout\" match.
  EXPECT_NE(answer->error.find("imeout"), std::string::npos) << answer->error;
}

TEST_F(HttpTest, ClosingAbandonsRunningRequestsPromptly) {
  const SilentPort silent(true);
  // Declared outside the block so that it outlives the client whose callbacks refer to it.
  bool called = false;
  const auto start = Clock::now();
  {
    Http http;  // the 15 s default: closing must not wait for it
    http.post_form("http://127.0.0.1:" + std::to_string(silent.port) + "/", {}, [&](const HttpAnswer&) { called = true; });
    http.post_form(url("/echo"), {{"word", "w"}}, [&](const HttpAnswer&) { called = true; });
    // Gives both requests time to get under way. The echo may well have been answered by now, but
    // without a poll() its callback must not run, not even while the client is being destroyed.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
  EXPECT_FALSE(called) << "no callback runs after the owner is gone";
}

TEST_F(HttpTest, ThrowingCallbackIsLoggedAndLaterAnswersStillArrive) {
  Http http;
  int delivered = 0;
  // The exception is thrown while drive() polls; if it got out of poll(), the test would end here.
  http.post_form(url("/echo"), {}, [](const HttpAnswer&) { throw std::runtime_error("handler broke"); });
  drive(http);
  // Uses the same client again, to show that it still works after the throw. ok() adds 0 or 1, so
  // a total of 1 means one good answer, delivered once.
  http.post_form(url("/echo"), {}, [&](const HttpAnswer& a) { delivered += a.ok(); });
  drive(http);
  EXPECT_EQ(delivered, 1);
  EXPECT_TRUE(lumo::Log::get().contains("handler broke"));
}

}  // namespace
