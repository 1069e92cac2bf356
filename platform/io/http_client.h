#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/routine.h"

namespace ps {

// What one GET came back with.
struct HttpResult {
  bool success = false;
  long status = 0;    // HTTP status of the final answer; 0 when no answer came
  std::string body;   // the bytes as received, possibly not text at all
  std::string error;  // empty on success: a connection error, the status line
                      // of an HTTP error ("HTTP/1.1 404 Not Found") or a
                      // processing error ("response too large")
};

// One GET in flight. A sequence waits for it with `co_await WaitUntilDone{*r}`.
// The transfer runs off the main thread, but done() only turns true in
// HttpClient::poll(), so within one frame every reader sees the same answer.
class HttpRequest final : public Pollable {
 public:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  bool done() const override { return done_; }
  const std::string& url() const { return url_; }
  // Only meaningful once done().
  const HttpResult& result() const { return result_; }

 private:
  friend class HttpClient;
  std::string url_;
  HttpResult result_;                  // written by the worker before finished_ is set
  std::atomic<bool> finished_{false};  // set by the worker, read by poll()
  bool done_ = false;                  // main thread only
};

// GET requests with libcurl on one worker thread, many at a time.
//
// A broken server must not keep a waiting sequence forever, so every transfer
// has a connect and a total time limit, and the answer is capped in size.
// Only http and https are fetched, also after a redirect.
class HttpClient {
 public:
  struct Options {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    std::size_t maxBodyBytes = 64 * 1024;
  };

  HttpClient();
  explicit HttpClient(Options options);
  ~HttpClient();  // transfers still running end as failed with "cancelled"
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the transfer and returns at once. A URL that is not http or https
  // is refused: the request ends as failed at the next poll().
  std::shared_ptr<HttpRequest> get(std::string url);

  // Makes finished transfers visible. Call once per frame, before the frame
  // runs; nothing is ever done() without it.
  void poll();

  // Requests made and not yet done().
  std::size_t pending() const { return pending_.size(); }

 private:
  struct Worker;
  // Hands a result to the main thread; safe from the worker.
  static void complete(HttpRequest& r, HttpResult result);
  Options options_;
  std::unique_ptr<Worker> worker_;
  std::vector<std::shared_ptr<HttpRequest>> pending_;
};

// The text of `bytes` when they are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), without a leading byte-order mark;
// nothing otherwise.
std::optional<std::string> decodeUtf8(std::string_view bytes);

}  // namespace ps
