#pragma once
// HTTP form posts for the few services the game talks to (the gift-code
// check). Each request runs on its own worker thread so the frame loop never
// waits on the network; its answer is handed back on the main thread by
// poll(), once a frame.
//
// Safety: only http and https, TLS always verified, redirects followed at most
// three times and only to the same scheme, host and port (a redirect anywhere
// else is a failed request: another host's answer is not the service's),
// connect and total timeouts, and a cap on the answer's size, since the answer
// comes from outside.
#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace lumo {

struct HttpAnswer {
  long status = 0;    // the HTTP status; 0 when no answer arrived
  std::string body;   // empty when error is set
  std::string error;  // what went wrong in transport, empty when an answer arrived
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct HttpOptions {
  long connect_timeout_ms = 5000;
  long total_timeout_ms = 15000;
  size_t max_answer_bytes = 64 * 1024;
};

class Http {
 public:
  explicit Http(HttpOptions options = {});
  // Requests still running are abandoned (their workers stop within about a
  // second) and their `done` is never called.
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // POSTs the fields as an application/x-www-form-urlencoded body, every
  // name and value percent-encoded. `done` runs later, inside poll(), even
  // for a request that could not start.
  void post_form(std::string url, std::vector<std::pair<std::string, std::string>> fields,
                 std::function<void(const HttpAnswer&)> done);
  // Once a frame on the main thread: runs `done` for every finished request.
  void poll();
  // Requests posted whose `done` has not run yet.
  size_t pending() const { return pending_; }

 private:
  struct Request;
  void run(Request& request);

  const HttpOptions options_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;  // guards Request::finished
  std::list<std::unique_ptr<Request>> requests_;
  size_t pending_ = 0;
};

}  // namespace lumo
