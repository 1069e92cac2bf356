/*
 * Fetches http and https URLs in the background and hands the results over at a moment the caller
 * chooses. get() queues a request for a worker thread, which runs all transfers through one curl
 * multi handle and stores each result with complete(). The request counts as done only when poll()
 * sees that, so its state changes for the caller at poll() or when the client is destroyed.
 * pending_ has no lock, so get() and poll() belong on one thread. A separate function checks that
 * received bytes are UTF-8.
 */
#include "platform/io/http_client.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <mutex>
#include <thread>

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

namespace ps {
namespace {

#ifndef __EMSCRIPTEN__
void initCurlOnce() {
  // curl's global setup must come before its other calls and is shared by the whole process, so
  // several clients must not repeat it.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
#endif

bool isWebUrl(std::string_view url) {
  auto startsWith = [url](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

HttpResult failed(std::string error) {
  HttpResult r;
  r.error = std::move(error);
  return r;
}

#ifndef __EMSCRIPTEN__
// One easy handle and what it has received so far; worker thread only.
struct Transfer {
  std::shared_ptr<HttpRequest> request;
  CURL* easy = nullptr;
  std::size_t maxBody = 0;
  std::string body;
  std::string statusLine;  // of the last answer, so a redirect's is replaced
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // With a limit of 100 and 90 bytes held, a piece of 20 is refused whole, while one of 10 still
  // fits. The flag tells finish() the reason, which curl would report only as a failed write.
  if (t.body.size() + bytes > t.maxBody) {
    t.tooLarge = true;
    return 0;  // anything but `bytes` makes curl stop the transfer
  }
  t.body.append(data, bytes);
  return bytes;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  std::string_view line(data, bytes);
  // curl passes one header line per call, line end included, which is trimmed here for use in an
  // error message.
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
    t.statusLine = line;
  }
  return bytes;
}

#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// The page has no libcurl and is built without threads. Until the browser's
// own fetch carries the request, every GET ends as failed at the next poll,
// as it would on a machine without a network, and the game goes on.
struct HttpClient::Worker {
  explicit Worker(const Options&) {}
  void submit(const std::shared_ptr<HttpRequest>& r) {
    complete(*r, failed("no network here: the web build does not fetch \"" + r->url() + "\" yet"));
  }
};
#else
// Owns curl's multi handle and the thread that drives it. New requests reach
// the thread through `incoming`, since curl handles are not shared between
// threads; curl_multi_wakeup() is the one call made from outside.
struct HttpClient::Worker {
  Options options;
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::vector<std::shared_ptr<HttpRequest>> incoming;
  bool stop = false;
  std::vector<std::unique_ptr<Transfer>> active;  // worker thread only
  std::thread thread;

  explicit Worker(Options o) : options(o), multi(curl_multi_init()) {
    // Started in the body, when every member the thread uses has been set up.
    thread = std::thread([this] { run(); });
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    curl_multi_wakeup(multi);
    // The thread must be gone before the multi handle is freed: on its way out it still removes
    // its transfers from that handle.
    thread.join();
    curl_multi_cleanup(multi);
  }

  void submit(std::shared_ptr<HttpRequest> r) {
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(r));
    }
    // A wakeup sent while the thread is not in curl_multi_poll() makes the next poll return at
    // once, so a request queued just before the thread sleeps does not wait out the second.
    curl_multi_wakeup(multi);
  }

  void run() {
    for (;;) {
      std::vector<std::shared_ptr<HttpRequest>> fresh;
      {
        std::lock_guard lock(mutex);
        if (stop) break;
        fresh.swap(incoming);
      }
      for (auto& r : fresh) start(std::move(r));
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      // finish() removes the handle, after which `m` is no longer valid; both values are therefore
      // read from it as arguments, before the call.
      while (CURLMsg* m = curl_multi_info_read(multi, &left))
        if (m->msg == CURLMSG_DONE) finish(m->easy_handle, m->data.result);
      // Sleeps until a socket is ready, a request arrives or the client goes.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& t : active) {
      curl_multi_remove_handle(multi, t->easy);
      curl_easy_cleanup(t->easy);
      complete(*t->request, failed("cancelled"));
    }
    active.clear();
    std::lock_guard lock(mutex);
    for (auto& r : incoming) complete(*r, failed("cancelled"));
    incoming.clear();
  }

  void start(std::shared_ptr<HttpRequest> r) {
    // On the heap, because curl keeps pointers to the Transfer and its error buffer, which must
    // not move when `active` grows.
    auto t = std::make_unique<Transfer>();
    t->request = std::move(r);
    t->maxBody = options.maxBodyBytes;
    t->easy = curl_easy_init();
    if (!t->easy) {
      complete(*t->request, failed("cannot start a transfer"));
      return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->request->url().c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same schemes, since get() checks only the first URL.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // Refuses an announced oversize answer before any of it is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    // Keeps curl from using signals for its timeouts, which does not work in a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "PinSling/" PINSLING_VERSION);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      complete(*t->request, failed("cannot start a transfer"));
      return;
    }
    active.push_back(std::move(t));
  }

  void finish(CURL* easy, CURLcode code) {
    auto it = std::find_if(active.begin(), active.end(), [easy](const auto& t) { return t->easy == easy; });
    if (it == active.end()) return;
    Transfer& t = **it;
    HttpResult r;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    // Tested first, because a body stopped by onBody() also arrives with an error code. An answer
    // such as 404 is a completed transfer to curl, so it gets its own case: no success, the status
    // line as the error, and the body kept.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      r.error = "response too large";
    } else if (code != CURLE_OK) {
      r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    } else if (r.status >= 400) {
      r.error = t.statusLine.empty() ? "HTTP status " + std::to_string(r.status) : t.statusLine;
      r.body = std::move(t.body);
    } else {
      r.success = true;
      r.body = std::move(t.body);
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    complete(*t.request, std::move(r));
    active.erase(it);
  }
};
#endif

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : options_(options) {
#ifndef __EMSCRIPTEN__
  initCurlOnce();
#endif
  worker_ = std::make_unique<Worker>(options_);
}

HttpClient::~HttpClient() {
  worker_.reset();  // every transfer has finished, if only as cancelled
  for (auto& r : pending_) r->done_ = true;
}

void HttpClient::complete(HttpRequest& r, HttpResult result) {
  // The result must be stored before the flag: the release here pairs with the acquire in poll(),
  // so whoever sees the flag set also sees the whole result.
  r.result_ = std::move(result);
  r.finished_.store(true, std::memory_order_release);
}

std::shared_ptr<HttpRequest> HttpClient::get(std::string url) {
  auto r = std::make_shared<HttpRequest>(std::move(url));
  pending_.push_back(r);
  if (!isWebUrl(r->url())) {
    // Finished already, yet done only at the next poll(), so callers meet a refused URL in the
    // same way as a failed transfer.
    complete(*r, failed("only http and https URLs are fetched: \"" + r->url() + "\""));
    return r;
  }
  worker_->submit(r);
  return r;
}

void HttpClient::poll() {
  std::erase_if(pending_, [](const std::shared_ptr<HttpRequest>& r) {
    if (!r->finished_.load(std::memory_order_acquire)) return false;
    r->done_ = true;
    return true;
  });
}

// Returns the bytes unchanged but for a leading byte order mark, or nothing if any sequence is
// malformed or cut short.
std::optional<std::string> decodeUtf8(std::string_view bytes) {
  std::size_t begin = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  for (std::size_t i = begin; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    uint32_t code, smallest;
    if ((c & 0xE0) == 0xC0) {
      length = 2, code = c & 0x1F, smallest = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, code = c & 0x0F, smallest = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, code = c & 0x07, smallest = 0x10000;
    } else {
      return std::nullopt;  // a continuation byte with no lead, or 0xF8..0xFF
    }
    if (bytes.size() - i < length) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
      const auto cc = static_cast<unsigned char>(bytes[i + k]);
      if ((cc & 0xC0) != 0x80) return std::nullopt;
      // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro sign.
      code = code << 6 | (cc & 0x3F);
    }
    // `smallest` refuses characters written longer than needed: C0 AF would give 0x2F, which fits
    // in one byte. Surrogates and values past the end of Unicode, such as F4 90 80 80 (0x110000),
    // are refused as well.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    i += length;
  }
  return std::string(bytes.substr(begin));
}

}  // namespace ps
