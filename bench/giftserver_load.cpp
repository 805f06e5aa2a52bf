// The gift-code server under load: checks a second and the 99th percentile
// latency at 200 concurrent clients, for its codes in SQLite (one server)
// and in PostgreSQL (two servers on one database, the clients split between
// them), each beside a bare cpp-httplib handler that answers a constant,
// with as many servers and threads, run on the same machine just before.
// The ratios are what to compare between machines; these are measurements,
// not pass or fail.
//
//   build/bench/giftserver_load [--seconds S] [--clients N]
//
// PostgreSQL is started by the benchmark in a temporary folder (as "nobody"
// under root), durable as in production; its row is left out, saying why,
// where the server binaries are absent.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/GiftServerProcess.h"
#include "support/PostgresProcess.h"
#include "tools/giftserver/Backlog.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kThreads = 16;  // the server's default
constexpr int kCodes = 400000;

struct Result {
  double per_second = 0;
  double p99_ms = 0;
  long errors = 0;  // answers other than 200 and 410, or none
};

// `clients` threads, each posting one check after another (a new connection
// each, as the game makes) to the ports in turn, for `seconds`.
Result load(const std::vector<int>& ports, int clients, double seconds) {
  std::atomic<long> next{0}, errors{0};
  std::atomic<bool> measuring{false}, done{false};
  std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c)
    threads.emplace_back([&, c] {
      while (!done) {
        const long i = next++;
        const std::string code = "L" + std::to_string(1000000 + i % kCodes);
        httplib::Client client("127.0.0.1", ports[size_t(i) % ports.size()]);
        client.set_connection_timeout(10);
        client.set_read_timeout(30);
        const auto start = Clock::now();
        const auto res = client.Post("/check", httplib::Params{{"code", code}, {"request_id", "b" + std::to_string(i)}});
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!measuring || done) continue;
        latencies[size_t(c)].push_back(ms);
        if (!res || (res->status != 200 && res->status != 410)) {
          if (errors++ == 0)
            std::fprintf(stderr, "first error: %s\n", res ? std::to_string(res->status).c_str() : httplib::to_string(res.error()).c_str());
        }
      }
    });
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // connections and caches warm
  measuring = true;
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  done = true;
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  for (auto& t : threads) t.join();
  std::vector<double> all;
  for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  Result r;
  r.per_second = double(all.size()) / took;
  r.p99_ms = all.empty() ? 0 : all[std::min(all.size() - 1, size_t(double(all.size()) * 0.99))];
  r.errors = errors;
  return r;
}

// Bare handlers: the same library, threads, queue and machine, no work at all.
Result bare(int servers, int clients, double seconds) {
  std::vector<std::unique_ptr<httplib::Server>> s;
  std::vector<std::thread> t;
  std::vector<int> ports;
  for (int i = 0; i < servers; ++i) {
    auto server = std::make_unique<httplib::Server>();
    server->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    server->Post("/check", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"code":"L1000000","coins":"50"})", "application/json");
    });
    ports.push_back(server->bind_to_any_port("127.0.0.1"));
    giftserver::widen_backlog(ports.back());  // as the gift-code server does
    t.emplace_back([srv = server.get()] { srv->listen_after_bind(); });
    s.push_back(std::move(server));
  }
  const Result r = load(ports, clients, seconds);
  for (auto& server : s) server->stop();
  for (auto& th : t) th.join();
  return r;
}

bool import(const std::string& db, const fs::path& codes) {
  const std::string cmd = std::string(LUMO_BINARY_DIR) + "/tools/giftserver import " + codes.string() + " --db " + db + " >/dev/null";
  return std::system(cmd.c_str()) == 0;
}

void row(const char* name, const Result& r, const Result& b) {
  std::printf("| %-26s | %8.0f | %7.1f | %8.0f | %7.1f | %5.2f | %5.2f | %ld |\n", name, r.per_second, r.p99_ms,
              b.per_second, b.p99_ms, b.per_second > 0 ? r.per_second / b.per_second : 0,
              b.p99_ms > 0 ? r.p99_ms / b.p99_ms : 0, r.errors);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 5;
  int clients = 200;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--seconds") seconds = std::atof(argv[i + 1]);
    else if (a == "--clients") clients = std::atoi(argv[i + 1]);
  }
  char dir_name[] = "/tmp/lumo-giftload-XXXXXX";
  if (!mkdtemp(dir_name)) return 1;
  const fs::path dir = dir_name;
  {
    std::ofstream codes(dir / "codes.txt");
    for (int i = 0; i < kCodes; ++i) codes << "L" << 1000000 + i << " 50\n";
  }
  const std::vector<std::string> serving{"--rate", "0", "--threads", std::to_string(kThreads)};
  const std::string log = (dir / "server.log").string();
  std::printf("%d clients, %.0f s a row, %d server threads; each check a fresh code (a grant), new connection each\n\n",
              clients, seconds, kThreads);
  std::printf("| setup                      | checks/s | p99 ms  | bare/s   | bare p99| rate  | p99   | errors |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");

  const std::string sqlite = (dir / "codes.db").string();
  if (!import(sqlite, dir / "codes.txt")) return 1;
  {
    const Result b = bare(1, clients, seconds);
    std::vector<std::string> args{"--db", sqlite};
    args.insert(args.end(), serving.begin(), serving.end());
    lumo::test::GiftServerProcess server(args, log);
    if (!server.running()) return 1;
    row("SQLite, one server", load({server.port()}, clients, seconds), b);
  }

  lumo::test::PostgresProcess postgres(true);
  if (!postgres.running()) {
    std::printf("\nPostgreSQL left out: %s\n", postgres.why_not().c_str());
  } else {
    const std::string url = postgres.create_database("load");
    if (url.empty() || !import(url, dir / "codes.txt")) return 1;
    const Result b = bare(2, clients, seconds);
    std::vector<std::string> args{"--db", url};
    args.insert(args.end(), serving.begin(), serving.end());
    lumo::test::GiftServerProcess one(args, log), two(args, log);
    if (!one.running() || !two.running()) return 1;
    row("PostgreSQL, two servers", load({one.port(), two.port()}, clients, seconds), b);
  }
  std::printf("\nrate: checks/s over the bare handler's; p99: the p99 latency over the bare handler's\n");
  fs::remove_all(dir);
  return 0;
}
