// giftserver: the reference gift-code service, for studios and players who
// run their own and for the game's tests.
//
//   giftserver [serving options] [--db DB | --codes FILE [--once [--used FILE]] | --stub]
//   giftserver import FILE [--db DB]
//   giftserver report [--db DB]
//
// Prints "listening on http://H:PORT" once it accepts connections (port 0
// takes a free one) and stops cleanly on SIGTERM or SIGINT. Every check is
// logged on standard error: time, status and the code's first characters.
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "tools/giftserver/Backlog.h"
#include "tools/giftserver/DatabaseCodeBook.h"
#include "tools/giftserver/GiftServer.h"
#include "tools/giftserver/RateLimiter.h"
#include "tools/giftserver/TextCodeBook.h"

namespace {

// Set by main on the way out and read by request threads inside wait_unless_stopping, hence
// atomic.
std::atomic<bool> stopping{false};

// Waits in steps, so a stopping server is never held up by a stalled answer.
bool wait_unless_stopping(std::chrono::milliseconds total) {
  // The steady clock keeps the wait right when the system time is changed. A stop is noticed
  // within about one 20 ms step, however long the total.
  const auto end = std::chrono::steady_clock::now() + total;
  while (std::chrono::steady_clock::now() < end) {
    if (stopping) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return !stopping;
}

// Returns 2, the exit status for a bad command line, so callers can write "return usage(...)".
// With null it prints the help without a reason.
int usage(const char* why) {
  if (why) std::cerr << "giftserver: " << why << "\n";
  std::cerr
      << "usage: giftserver [--host H] [--port N] [--threads N] [--rate N] [--client-timeout S] [--behind-proxy]\n"
         "                  [--db DB | --codes FILE [--once [--used FILE]] | --stub]\n"
         "       giftserver import FILE [--db DB]\n"
         "       giftserver report [--db DB]\n"
         "\n"
         "POST /check with the form fields \"code\" and, optionally, \"request_id\" (1 to 64 letters, digits,\n"
         "'-' or '_', chosen at random by the game and kept with a code it has not seen answered). A code\n"
         "pays {\"code\":\"...\",\"coins\":\"...\"} with 200; unknown 404; used up or past its last day 410;\n"
         "a request id already paid for that code gets the same grant again. Codes are compared with\n"
         "Latin letters upper-cased and spaces and dashes removed.\n"
         "\n"
         "  --db DB           the codes' database: a SQLite file (default giftcodes.db) or a\n"
         "                    postgresql://USER@HOST:PORT/NAME address (the password in PGPASSWORD\n"
         "                    or ~/.pgpass); the default mode\n"
         "  --codes FILE      the codes of a text file, kept in memory (for tests)\n"
         "  --once            with --codes, each code pays as often as its line allows (once by default)\n"
         "  --used FILE       where --once keeps the uses across restarts\n"
         "  --stub            serve the fault table instead, by the code posted:\n"
      << giftserver::stub_table()
      << "  --host H          the address to listen on (default 127.0.0.1: put TLS in front with a proxy)\n"
         "  --port N          default 8787; 0 takes a free port\n"
         "  --threads N       checks handled at once (default 16; with PostgreSQL, as many connections)\n"
         "  --rate N          checks a minute per client address, then 429 with Retry-After\n"
         "                    (default 30 with --db, none otherwise; 0 for none)\n"
         "  --client-timeout S  seconds a client may leave a read or write waiting (default 5)\n"
         "  --behind-proxy    the client's address is the last of X-Forwarded-For (set by your proxy)\n"
         "\n"
         "import FILE reads \"CODE COINS [USES [YYYY-MM-DD]]\" lines ('#' starts a comment; the date is\n"
         "the last UTC day the code pays) and adds the codes not in the database yet, all or none.\n"
         "report prints how many codes are used up, left and expired, and the grants and coins paid.\n";
  return 2;
}

bool read_file(const std::string& file, std::string& text) {
  std::ifstream in(file);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// An empty id passes, because the field is optional. The cast is needed: std::isalnum is undefined
// for negative values, which bytes above 127 can be where char is signed.
bool valid_request_id(const std::string& id) {
  if (id.size() > 64) return false;
  for (const char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

// The code's first two characters: enough to tell checks apart in a log,
// too few to use.
std::string code_start(const std::string& code) {
  size_t end = 0;
  for (int chars = 0; end < code.size() && chars < 2; ++chars) {
    // Takes one byte, then the UTF-8 continuation bytes (10xxxxxx) that follow it, so a character
    // is not cut in half. A two-byte letter followed by "B7" gives an end of 3.
    ++end;
    while (end < code.size() && (static_cast<unsigned char>(code[end]) & 0xC0) == 0x80) ++end;
  }
  // The ellipsis shows that something was left out; a code of one or two characters is printed
  // whole.
  return code.substr(0, end) + (end < code.size() ? "…" : "");
}

void log_check(int status, const std::string& code) {
  static std::mutex mutex;
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char at[32];
  std::strftime(at, sizeof at, "%Y-%m-%dT%H:%M:%SZ", &tm);
  // The line is built before the lock is taken, so threads wait for each other just for the write.
  // A check without a code is logged as "-".
  const std::string line = std::string(at) + " " + std::to_string(status) + " " + (code.empty() ? "-" : code_start(code)) + "\n";
  // One write a line: servers sharing a log file never mix their lines.
  std::lock_guard lock(mutex);
  std::fwrite(line.data(), 1, line.size(), stderr);
}

int run_import(const std::string& file, const std::string& db) {
  std::string text, why;
  if (!read_file(file, text)) return usage(("cannot read " + file).c_str());
  // The file is read and parsed before the database is opened, so a malformed line stops the
  // import before a database is created or touched. File errors exit with 2, database errors with
  // 1.
  const auto codes = giftserver::read_codes(text, file, why);
  if (!codes) return usage(why.c_str());
  auto book = giftserver::DatabaseCodeBook::open(db, 1, why);
  // When open fails, `why` already holds its reason, and import is skipped. Both failures then end
  // in the one message below.
  const auto added = book ? book->import(*codes, why) : std::nullopt;
  if (!added) {
    std::cerr << "giftserver: " << why << "\n";
    return 1;
  }
  // read_codes refuses duplicates, so the difference is the number of codes already stored: 10
  // lines with 7 new leave 3.
  std::cout << "imported " << *added << " new codes, " << codes->size() - size_t(*added) << " already there\n";
  return 0;
}

int run_report(const std::string& db) {
  std::string why;
  auto book = giftserver::DatabaseCodeBook::open(db, 1, why);
  // As in run_import, a failed open and a failed report both arrive here as nullopt with the
  // reason in `why`.
  const auto r = book ? book->report(why) : std::nullopt;
  if (!r) {
    std::cerr << "giftserver: " << why << "\n";
    return 1;
  }
  std::cout << "codes " << r->codes << "\nused_up " << r->used_up << "\nleft " << r->left << "\nexpired "
            << r->expired << "\ngrants " << r->uses_paid << "\ncoins_paid " << r->coins_paid << "\n";
  return 0;
}

bool parse_count(const char* text, int low, int high, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  // Refuses an empty text and trailing characters, so "80x" fails. A number too large for long
  // comes back from strtol as the largest long, which is over the limits passed here. `out` is
  // written on success alone, so a default survives a failure.
  if (!*text || *end || v < low || v > high) return false;
  out = int(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string host = "127.0.0.1", codes_file, used_file, db = "giftcodes.db", command, import_file;
  // A rate of -1 means the option was not given, which keeps an explicit 0 (no limit) apart from
  // the default chosen after parsing.
  int port = 8787, threads = 16, rate = -1, client_timeout = 5;
  bool once = false, stub = false, db_given = false, behind_proxy = false;
  int i = 1;
  // The command has to be the first argument; after an option it would be refused as unknown.
  if (argc > 1 && (std::string(argv[1]) == "import" || std::string(argv[1]) == "report")) {
    command = argv[1];
    i = 2;
    if (command == "import") {
      if (argc < 3) return usage("import needs a FILE");
      import_file = argv[i++];
    }
  }
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    // Guards each argv[++i] below. An option that lacks its value matches no branch and ends up
    // reported as unknown.
    const bool has_value = i + 1 < argc;
    // Consumes the option's value by moving i forward. On a bad number it has already printed the
    // usage, so the callers just return 2.
    const auto count = [&](int low, int high, int& out) {
      if (parse_count(argv[++i], low, high, out)) return true;
      usage((a + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high)).c_str());
      return false;
    };
    if (a == "--db" && has_value) {
      db = argv[++i];
      db_given = true;
    } else if (a == "--help" || a == "-h") {
      usage(nullptr);
      return 0;
    } else if (!command.empty()) {
      // This branch stands after --db and --help, so import and report accept those two and refuse
      // the serving options.
      return usage(("unknown option '" + a + "' for " + command).c_str());
    } else if (a == "--host" && has_value) {
      host = argv[++i];
    } else if (a == "--port" && has_value) {
      if (!count(0, 65535, port)) return 2;
    } else if (a == "--threads" && has_value) {
      if (!count(1, 1024, threads)) return 2;
    } else if (a == "--rate" && has_value) {
      if (!count(0, 1000000, rate)) return 2;
    } else if (a == "--client-timeout" && has_value) {
      if (!count(1, 3600, client_timeout)) return 2;
    } else if (a == "--codes" && has_value) {
      codes_file = argv[++i];
    } else if (a == "--once") {
      once = true;
    } else if (a == "--used" && has_value) {
      used_file = argv[++i];
    } else if (a == "--stub") {
      stub = true;
    } else if (a == "--behind-proxy") {
      behind_proxy = true;
    } else {
      return usage(("unknown option '" + a + "'").c_str());
    }
  }
  if (command == "import") return run_import(import_file, db);
  if (command == "report") return run_report(db);
  // Counts the chosen modes. db_given is tested rather than db, which holds a default name even
  // when the option is absent.
  if (int(stub) + int(!codes_file.empty()) + int(db_given) > 1) return usage("give one of --db, --codes FILE and --stub");
  if (once && codes_file.empty()) return usage("--once goes with --codes");
  if (!used_file.empty() && !once) return usage("--used goes with --once");
  const bool database = !stub && codes_file.empty();
  // With --db a missing rate becomes 30 a minute; with --codes or --stub it becomes 0, so tests
  // are not slowed.
  if (rate < 0) rate = database ? 30 : 0;

  // Stays null in stub mode. The /check handler tests `stub` before it reaches redeem, and that
  // order keeps the pointer from being used.
  std::unique_ptr<giftserver::CodeBook> book;
  std::string why;
  if (database) {
    // One connection per request thread at most, so the pool limit matches the number of checks
    // that can run at once.
    book = giftserver::DatabaseCodeBook::open(db, threads, why);
    if (!book) {
      std::cerr << "giftserver: " << why << "\n";
      return 1;
    }
  } else if (!stub) {
    std::string text;
    if (!read_file(codes_file, text)) return usage(("cannot read " + codes_file).c_str());
    const auto codes = giftserver::read_codes(text, codes_file, why);
    if (!codes) return usage(why.c_str());
    book = std::make_unique<giftserver::TextCodeBook>(*codes, once, used_file);
  }
  giftserver::RateLimiter limiter(rate);

  // Signals go to one thread that stops the server.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  httplib::Server server;
  // The server calls this when it starts listening and takes ownership of the pool, so nothing
  // here deletes it.
  server.new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
  server.set_payload_max_length(4096);  // a form of two short fields; more is answered 413
  // A client that leaves a read or a write waiting longer is cut off, so a
  // few slow connections cannot hold every thread.
  server.set_read_timeout(client_timeout, 0);
  server.set_write_timeout(client_timeout, 0);
  // An idle kept-alive connection also occupies a thread, so its limit is capped at 5 seconds: a
  // client timeout of 3 gives 3, one of 60 gives 5.
  server.set_keep_alive_timeout(std::min(client_timeout, 5));
  // Runs on the pool's threads and uses main's locals by reference. They stay alive because main
  // joins the listener before it returns. The fields are read first, then one answer is chosen,
  // logged and sent according to its kind.
  server.Post("/check", [&](const httplib::Request& req, httplib::Response& res) {
    const std::string code = giftserver::printed_form(req.has_param("code") ? req.get_param_value("code") : "");
    const std::string request_id = req.has_param("request_id") ? req.get_param_value("request_id") : "";
    std::string address = req.remote_addr;
    if (behind_proxy) {
      const std::string forwarded = req.get_header_value("X-Forwarded-For");
      // Takes what follows the last comma, without leading spaces: "a, b" gives "b", and a header
      // with no comma is used whole. When the header is missing or blank, the peer's own address
      // stays in use.
      const size_t comma = forwarded.rfind(',');
      const std::string last = forwarded.substr(comma == std::string::npos ? 0 : comma + 1);
      if (const size_t start = last.find_first_not_of(' '); start != std::string::npos) address = last.substr(start);
    }
    giftserver::Answer answer;
    // The limiter comes before the other tests, so malformed requests count against the rate too,
    // and a check refused here takes no use of a code.
    if (const int wait = limiter.wait_for(address); wait > 0) {
      answer = {429, R"({"error":"too many checks"})"};
      res.set_header("Retry-After", std::to_string(wait));
    } else if (code.empty()) {
      answer = {400, R"({"error":"no code"})"};
    } else if (!valid_request_id(request_id)) {
      answer = {400, R"({"error":"bad request_id"})"};
    } else if (stub) {
      answer = giftserver::stub_answer(code);
    } else {
      answer = giftserver::answer_for(code, book->redeem(code, request_id));
    }
    // Logged before a stall or trickle begins, so slow answers show up in the log at once with the
    // status chosen for them.
    log_check(answer.status, code);
    res.status = answer.status;
    switch (answer.kind) {
      case giftserver::Answer::Kind::plain:
        // Empty bodies with other statuses, such as the stub's 204 and 302, are sent without
        // content or a content type.
        if (!answer.body.empty() || answer.status == 200) res.set_content(answer.body, answer.content_type);
        break;
      case giftserver::Answer::Kind::stall:
        // Holds one pool thread for up to a minute, or until the server stops.
        wait_unless_stopping(std::chrono::seconds(60));
        res.status = 500;  // only reached when the client stopped waiting long ago
        break;
      case giftserver::Answer::Kind::trickle: {
        // The provider runs after this handler has returned and `answer` is gone, so it captures
        // its own copy of the body.
        const std::string body = answer.body;
        res.set_chunked_content_provider(answer.content_type, [body](size_t offset, httplib::DataSink& sink) {
          // The offset is the number of body bytes sent so far. Each call waits half a second and
          // sends one byte, so the 29-byte answer for TRCKL takes about 14.5 seconds.
          if (offset >= body.size()) {
            sink.done();
            return true;
          }
          // Returning false breaks the answer off, so a stopping server does not wait for the
          // remaining bytes.
          if (!wait_unless_stopping(std::chrono::milliseconds(500))) return false;
          return sink.write(body.data() + offset, 1);
        });
        break;
      }
    }
  });

  // Both ways of binding end in one value: the real port, or a negative number on failure. From
  // here on `bound` is the port to use, since `port` may still be 0.
  const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
  if (bound < 0) {
    std::cerr << "giftserver: cannot listen on " << host << ":" << port << "\n";
    return 1;
  }
  giftserver::widen_backlog(bound);
  // Listening runs on its own thread; this one waits for a signal. The line
  // below is printed only once the server accepts connections, and a stop
  // that comes at any moment after it ends the server.
  std::atomic<bool> ended{false};
  // `ended` also reports a listener that returns by itself, which lets the waiting loops below
  // finish without a signal.
  std::thread listener([&] {
    server.listen_after_bind();
    ended = true;
  });
  while (!server.is_running() && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // std::endl flushes, so a program that started the server and reads its output through a pipe
  // sees the line at once.
  std::cout << "listening on http://" << host << ":" << bound << std::endl;
  const timespec tick{0, 100 * 1000 * 1000};
  while (!ended) {
    // Returns the signal's number, or -1 when the 100 ms tick runs out, after which the loop looks
    // at `ended` again.
    if (sigtimedwait(&signals, nullptr, &tick) > 0) break;
  }
  // Set before the join: stalled and trickling answers watch this flag, and without it the join
  // could wait up to a minute for them.
  stopping = true;
  server.stop();
  // The listener and the request handlers use locals of main, so they must be finished before main
  // returns and destroys them.
  listener.join();
  return 0;
}
