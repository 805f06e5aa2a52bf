// giftserver: the reference gift-code service, for players who run their own
// and for the game's tests.
//
//   giftserver [--host H] [--port N] (--codes FILE [--once [--used FILE]] | --stub)
//
// Prints "listening on http://H:PORT" once it accepts connections (port 0
// takes a free one) and stops cleanly on SIGTERM or SIGINT.
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "tools/giftserver/GiftServer.h"

namespace {

std::atomic<bool> stopping{false};

// Waits in steps, so a stopping server is never held up by a stalled answer.
bool wait_unless_stopping(std::chrono::milliseconds total) {
  const auto end = std::chrono::steady_clock::now() + total;
  while (std::chrono::steady_clock::now() < end) {
    if (stopping) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return !stopping;
}

int usage(const char* why) {
  if (why) std::cerr << "giftserver: " << why << "\n";
  std::cerr << "usage: giftserver [--host H] [--port N] (--codes FILE [--once [--used FILE]] | --stub)\n"
               "  --codes FILE  one \"CODE COINS\" a line, '#' starts a comment\n"
               "  --once        each code pays once\n"
               "  --used FILE   where --once keeps the used codes across restarts\n"
               "  --stub        serve the fault table instead, by the code posted:\n"
            << giftserver::stub_table();
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string host = "127.0.0.1", codes_file, used_file;
  int port = 8787;
  bool once = false, stub = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--host" && has_value) host = argv[++i];
    else if (a == "--port" && has_value) port = std::atoi(argv[++i]);
    else if (a == "--codes" && has_value) codes_file = argv[++i];
    else if (a == "--once") once = true;
    else if (a == "--used" && has_value) used_file = argv[++i];
    else if (a == "--stub") stub = true;
    else if (a == "--help" || a == "-h") return usage(nullptr);
    else return usage(("unknown option '" + a + "'").c_str());
  }
  if (port < 0 || port > 65535) return usage("--port needs 0 to 65535");
  if (stub == !codes_file.empty()) return usage("give either --codes FILE or --stub");
  if (!used_file.empty() && !once) return usage("--used goes with --once");

  giftserver::Codes codes;
  if (!stub) {
    std::ifstream in(codes_file);
    if (!in) return usage(("cannot read " + codes_file).c_str());
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    auto read = giftserver::read_codes(text.str(), codes_file, why);
    if (!read) return usage(why.c_str());
    codes = std::move(*read);
  }
  giftserver::Service service(std::move(codes), once, used_file);
  std::mutex service_mutex;  // handlers run on a pool of threads

  // Signals go to one thread that stops the server.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  httplib::Server server;
  server.set_payload_max_length(4096);  // a form of one short field
  server.Post("/check", [&](const httplib::Request& req, httplib::Response& res) {
    const std::string code = req.has_param("code") ? req.get_param_value("code") : "";
    giftserver::Answer answer;
    if (stub) {
      answer = giftserver::stub_answer(code);
    } else {
      std::lock_guard lock(service_mutex);
      answer = service.check(code);
    }
    res.status = answer.status;
    switch (answer.kind) {
      case giftserver::Answer::Kind::plain:
        if (!answer.body.empty() || answer.status == 200) res.set_content(answer.body, answer.content_type);
        break;
      case giftserver::Answer::Kind::stall:
        wait_unless_stopping(std::chrono::seconds(60));
        res.status = 500;  // only reached when the client stopped waiting long ago
        break;
      case giftserver::Answer::Kind::trickle: {
        const std::string body = answer.body;
        res.set_chunked_content_provider(answer.content_type, [body](size_t offset, httplib::DataSink& sink) {
          if (offset >= body.size()) {
            sink.done();
            return true;
          }
          if (!wait_unless_stopping(std::chrono::milliseconds(500))) return false;
          return sink.write(body.data() + offset, 1);
        });
        break;
      }
    }
  });

  const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
  if (bound < 0) {
    std::cerr << "giftserver: cannot listen on " << host << ":" << port << "\n";
    return 1;
  }
  // Listening runs on its own thread; this one waits for a signal. The line
  // below is printed only once the server accepts connections, and a stop
  // that comes at any moment after it ends the server.
  std::atomic<bool> ended{false};
  std::thread listener([&] {
    server.listen_after_bind();
    ended = true;
  });
  while (!server.is_running() && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::cout << "listening on http://" << host << ":" << bound << std::endl;
  const timespec tick{0, 100 * 1000 * 1000};
  while (!ended) {
    if (sigtimedwait(&signals, nullptr, &tick) > 0) break;
  }
  stopping = true;
  server.stop();
  listener.join();
  return 0;
}
