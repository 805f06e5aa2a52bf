/*
 * Sends form posts through libcurl, each on a worker thread of its own, and hands the answers back
 * on the thread that calls poll(). post_form() puts a Request in requests_ and starts run() on it;
 * run() fills in the answer without a lock and, as its last step, sets `finished` under mutex_.
 * poll() takes the finished requests off the list, joins their workers and calls `done`.
 * post_form() changes requests_ and pending_ without the lock, so it and poll() have to be called
 * from the same thread.
 */
#include "engine/net/Http.h"

// libcurl and the thirty-odd libraries it brings are loaded the first time
// the game posts a form, not at start: most sessions never do.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cctype>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/app/LoadedLibrary.h"
#include "engine/app/Log.h"

namespace lumo {

// Held by unique_ptr, so its address stays put while the worker and libcurl's callbacks point at
// it. Once a worker runs, `answer` belongs to it until `finished` is seen under the lock.
struct Http::Request {
  std::string url;
  std::vector<std::pair<std::string, std::string>> fields;
  std::function<void(const HttpAnswer&)> done;
  size_t max_answer_bytes = 0;
  const std::atomic<bool>* stopping = nullptr;
  HttpAnswer answer;
  // Set by the write callback, so that run() can tell its own size limit from another write error.
  bool too_large = false;
  bool finished = false;  // under Http::mutex_
  std::thread worker;
};

namespace {

std::once_flag curl_started;

// The few libcurl functions we call, looked up once in the library.
struct CurlApi {
  // The functions are looked up by name alone, so each pointer's type has to match libcurl's
  // declaration by hand.
  CURLcode (*global_init)(long) = nullptr;
  CURL* (*easy_init)() = nullptr;
  char* (*easy_escape)(CURL*, const char*, int) = nullptr;
  void (*free)(void*) = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  // Stays false until global_init has succeeded; check it before calling through a pointer above.
  bool ok = false;
  std::string error;
};

// The outcome of the first call is kept: after a failed load or set-up, later calls give the same
// error without trying or logging again.
const CurlApi& curl_api() {
  static CurlApi api;
  std::call_once(curl_started, [] {
    LoadedLibrary lib("libcurl.so.4");
    if (!lib.loaded()) {
      api.error = "libcurl could not be loaded: " + lib.error();
      log_error("http: " + api.error);
      return;
    }
    lib.find(api.global_init, "curl_global_init");
    lib.find(api.easy_init, "curl_easy_init");
    lib.find(api.easy_escape, "curl_easy_escape");
    lib.find(api.free, "curl_free");
    lib.find(api.easy_setopt, "curl_easy_setopt");
    lib.find(api.slist_append, "curl_slist_append");
    lib.find(api.easy_perform, "curl_easy_perform");
    lib.find(api.easy_getinfo, "curl_easy_getinfo");
    lib.find(api.easy_strerror, "curl_easy_strerror");
    lib.find(api.slist_free_all, "curl_slist_free_all");
    lib.find(api.easy_cleanup, "curl_easy_cleanup");
    if (!lib.all_found()) {
      api.error = "libcurl lacks a function the game needs";
      log_error("http: " + api.error);
      return;
    }
    // Before any worker exists: curl's global set-up is not safe to race
    // with other threads on every build of the library.
    api.ok = api.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!api.ok) {
      api.error = "libcurl could not be set up";
      log_error("http: " + api.error);
    }
  });
  return api;
}

bool is_https(const std::string& url) {
  const std::string scheme = "https:";
  // Compares the prefix without regard to case: "HTTPS:" passes, while "http:" followed by a slash
  // fails at index 4, where ':' meets 's'.
  if (url.size() < scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  return true;
}

// "scheme://host:port" of an absolute http(s) address, lower case, with the
// scheme's port when none is written; empty when it is not one.
std::string origin_of(const std::string& url) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos) return "";
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return "";
  // With no '/', '?' or '#' after the host, find_first_of gives npos and the length is huge;
  // substr then stops at the end of the string.
  std::string authority = url.substr(colon + 3, url.find_first_of("/?#", colon + 3) - (colon + 3));
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  for (char& c : authority) c = char(std::tolower(static_cast<unsigned char>(c)));
  // A bracketed IPv6 host has colons of its own, so only a colon after the last ']' starts a port.
  // With ']' at 4 and the last colon at 2, the host has none.
  const size_t bracket = authority.rfind(']'), port_colon = authority.rfind(':');
  const bool has_port = port_colon != std::string::npos && (bracket == std::string::npos || port_colon > bracket);
  std::string host = has_port ? authority.substr(0, port_colon) : authority;
  std::string port = has_port ? authority.substr(port_colon + 1) : "";
  // Written out so that the same place compares equal either way: host "h" under https and "h:443"
  // both end in "h:443".
  if (port.empty()) port = scheme == "https" ? "443" : "80";
  if (host.empty()) return "";
  return scheme + "://" + host + ":" + port;
}

// Sets the allowed protocols by name where libcurl knows the newer option.
void allow_protocols(CURL* curl, bool https_only_redirects) {
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85.0
  curl_api().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_api().easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, https_only_redirects ? "https" : "http,https");
#else
  // These older options take a bit mask read as a long through a variadic call, hence the casts.
  curl_api().easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_api().easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, https_only_redirects ? long(CURLPROTO_HTTPS)
                                                                        : long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
}

}  // namespace

Http::Http(HttpOptions options) : options_(options) {}

Http::~Http() {
  // Set before the joins: each worker's progress callback reads it and aborts its transfer. The
  // joins must come before requests_ goes, since workers still use their Request and this object,
  // and destroying a joinable std::thread ends the program.
  stopping_ = true;
  for (auto& request : requests_)
    if (request->worker.joinable()) request->worker.join();
}

void Http::post_form(std::string url, std::vector<std::pair<std::string, std::string>> fields,
                     std::function<void(const HttpAnswer&)> done) {
  auto request = std::make_unique<Request>();
  request->url = std::move(url);
  request->fields = std::move(fields);
  request->done = std::move(done);
  request->max_answer_bytes = options_.max_answer_bytes;
  request->stopping = &stopping_;
  Request& r = *request;
  requests_.push_back(std::move(request));
  // Counted before anything can fail, since poll() takes one off for every finished request,
  // started or not.
  ++pending_;
  // On the main thread, so the library is set up before its first worker.
  if (const CurlApi& api = curl_api(); !api.ok) {
    // No worker exists yet, so the answer can be written here. `done` is left to poll(), so a
    // caller never has it run inside post_form().
    r.answer.error = api.error;
    std::lock_guard lock(mutex_);
    r.finished = true;
    return;
  }
  try {
    r.worker = std::thread([this, &r] { run(r); });
  } catch (const std::system_error& e) {
    // The worker stays unjoinable when its thread could not start, and poll() then skips the join.
    r.answer.error = std::string("cannot start a worker: ") + e.what();
    std::lock_guard lock(mutex_);
    r.finished = true;
  }
}

void Http::run(Request& r) {
  using WriteFn = size_t (*)(char*, size_t, size_t, void*);
  using ProgressFn = int (*)(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
  // Captureless lambdas held in typed function pointers: easy_setopt is variadic and would not
  // convert a lambda by itself.
  const WriteFn on_data = [](char* data, size_t size, size_t count, void* user) -> size_t {
    auto& request = *static_cast<Request*>(user);
    const size_t bytes = size * count;
    // Tested before appending, so the body never passes the limit: at 65536 bytes with 65000 held,
    // 536 more fit and 537 are refused.
    if (request.answer.body.size() + bytes > request.max_answer_bytes) {
      request.too_large = true;
      return 0;  // makes libcurl stop with a write error
    }
    request.answer.body.append(data, bytes);
    return bytes;
  };
  // Called about once a second even while nothing arrives; non-zero aborts.
  const ProgressFn on_progress = [](void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
    return static_cast<const Request*>(user)->stopping->load() ? 1 : 0;
  };
  const CurlApi& curl_lib = curl_api();
  // libcurl writes here during a transfer, so it must outlive the handle's last one. Empty at
  // first, which is how the error message below knows whether there is detail to add.
  char error_text[CURL_ERROR_SIZE] = {};
  CURL* curl = curl_lib.easy_init();
  curl_slist* headers = nullptr;
  std::string form;
  bool ready = curl != nullptr;
  for (const auto& [name, value] : r.fields) {
    if (!ready) break;
    // Escaping keeps separators inside a value from splitting the form: "a b&c" becomes
    // "a%20b%26c". A length of 0 makes libcurl use strlen, which is also 0 for an empty string.
    char* n = curl_lib.easy_escape(curl, name.data(), static_cast<int>(name.size()));
    char* v = curl_lib.easy_escape(curl, value.data(), static_cast<int>(value.size()));
    if (n && v) {
      if (!form.empty()) form += '&';
      form.append(n).append("=").append(v);
    } else {
      ready = false;
    }
    curl_lib.free(n);
    curl_lib.free(v);
  }
  if (!ready) {
    r.answer.error = "cannot prepare the request";
  } else {
    curl_lib.easy_setopt(curl, CURLOPT_URL, r.url.c_str());
    allow_protocols(curl, is_https(r.url));
    // Redirects are followed here, not by libcurl: only to the same scheme,
    // host and port, since an answer from anywhere else is not the service's.
    curl_lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_lib.easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps this pointer and makes no copy, so `form` must stay unchanged until the last
    // transfer is over.
    curl_lib.easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
    curl_lib.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
    // No "Expect: 100-continue" round trip for a form of a few fields.
    headers = curl_lib.slist_append(headers, "Expect:");
    curl_lib.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options_.connect_timeout_ms);
    // Both time limits hold for one easy_perform, so they start afresh on each redirect followed.
    curl_lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, options_.total_timeout_ms);
    // Signals cannot be used for timeouts off the main thread.
    curl_lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_data);
    curl_lib.easy_setopt(curl, CURLOPT_WRITEDATA, &r);
    // Without this libcurl never calls on_progress, and the destructor would have to wait for
    // transfers to end or time out.
    curl_lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &r);
    curl_lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
    curl_lib.easy_setopt(curl, CURLOPT_USERAGENT, "lumo/1");

    const std::string origin = origin_of(r.url);
    CURLcode rc = CURLE_OK;
    // The handle keeps its options between passes, so each redirect followed posts the same form
    // again, whichever of the five statuses it came with.
    for (int hops = 0;; ++hops) {
      r.answer.body.clear();
      rc = curl_lib.easy_perform(curl);
      curl_lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.answer.status);
      const long st = r.answer.status;
      const bool redirect = st == 301 || st == 302 || st == 303 || st == 307 || st == 308;
      char* location = nullptr;
      if (rc != CURLE_OK || !redirect || curl_lib.easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) != CURLE_OK ||
          !location)
        break;  // an answer, or a redirect that says nowhere: the caller sees its status
      // The string belongs to the handle, so it is copied before the handle is used again.
      const std::string next = location;
      // The empty test matters: two addresses without an http(s) origin would both give "" and
      // compare equal.
      if (origin.empty() || origin_of(next) != origin) {
        r.answer.error = "redirected to " + next + ", away from the service: not followed";
        break;
      }
      // `hops` counts the redirects already followed: those met at 0, 1 and 2 are followed, the
      // one met at 3 is refused, so at most four transfers are made.
      if (hops == 3) {
        r.answer.error = "more than three redirects";
        break;
      }
      curl_lib.easy_setopt(curl, CURLOPT_URL, next.c_str());
    }
    // An error set in the loop comes with a transfer that succeeded, so it is looked at before rc.
    // A status such as 404 is no error here: its body is kept and only ok() turns false.
    if (!r.answer.error.empty()) {
      r.answer.body.clear();
    } else if (rc != CURLE_OK) {
      r.answer.body.clear();
      if (r.too_large)
        r.answer.error = "answer too large (more than " + std::to_string(r.max_answer_bytes) + " bytes)";
      else if (rc == CURLE_ABORTED_BY_CALLBACK)
        r.answer.error = "abandoned";
      else
        r.answer.error = std::string(curl_lib.easy_strerror(rc)) + (error_text[0] ? std::string(": ") + error_text : "");
    }
  }
  curl_lib.slist_free_all(headers);
  curl_lib.easy_cleanup(curl);
  // Taking the lock also makes the answer, written without it, visible to poll(). Nothing may
  // touch `r` after this.
  std::lock_guard lock(mutex_);
  r.finished = true;
}

void Http::poll() {
  std::vector<std::unique_ptr<Request>> finished;
  {
    // Only the move out of the list is locked. `done` runs unlocked, so it may call post_form(),
    // which can take the same mutex.
    std::lock_guard lock(mutex_);
    for (auto it = requests_.begin(); it != requests_.end();) {
      if ((*it)->finished) {
        finished.push_back(std::move(*it));
        it = requests_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& request : finished) {
    if (request->worker.joinable()) request->worker.join();
    // Before `done`, so a callback that reads pending() no longer counts its own request.
    --pending_;
    const HttpAnswer& answer = request->answer;
    if (!answer.error.empty()) log_warning("http: " + request->url + ": " + answer.error);
    if (!request->done) continue;
    // The callback is game code; a throw there must not end the frame loop.
    try {
      // The answer goes away with the request when poll() returns, so `done` must copy what it
      // wants to keep.
      request->done(answer);
    } catch (const std::exception& e) {
      log_error("http: handling the answer from " + request->url + " failed: " + e.what());
    } catch (...) {
      log_error("http: handling the answer from " + request->url + " failed");
    }
  }
}

}  // namespace lumo
