#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the web request: it
// answers each path with a fixed response, or holds the connection open
// without answering. Every connection is served by its own thread, so one
// held connection does not stop the others.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ps::loopback {

class Server {
 public:
  Server() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      throw std::runtime_error("loopback server: cannot listen");
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }

  ~Server() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    released_.notify_all();
    acceptor_.join();
    for (auto& t : handlers_) t.join();
    ::close(listener_);
  }

  // "http://127.0.0.1:PORT"
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return base() + path; }

  void answer(const std::string& path, std::string rawResponse) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(rawResponse);
  }
  // Reads the request and then keeps quiet until the server goes.
  void hold(const std::string& path) {
    std::lock_guard lock(mutex_);
    held_.push_back(path);
  }
  // The paths requested so far, in order of arrival.
  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  // A whole response with a Content-Length.
  static std::string response(int status, const std::string& reason, const std::string& body,
                              const std::string& headers = "") {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + headers + "\r\n" + body;
  }
  // A 200 whose end is only told by the closing connection.
  static std::string unsized(const std::string& body) { return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body; }

  // A port on which nothing listens: bound for a moment, then let go.
  static int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
  }

 private:
  void acceptLoop() {
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
      }
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      if (stopping_) {
        ::close(fd);
        return;
      }
      open_.push_back(fd);
      handlers_.emplace_back([this, fd] { serve(fd); });
    }
  }

  void serve(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1"
    std::size_t from = request.find(' ') + 1, to = request.find(' ', from);
    std::string path = from > 0 && to != std::string::npos ? request.substr(from, to - from) : "";
    std::unique_lock lock(mutex_);
    requests_.push_back(path);
    if (std::find(held_.begin(), held_.end(), path) != held_.end()) {
      released_.wait(lock, [this] { return stopping_; });
    } else {
      auto it = answers_.find(path);
      std::string out = it != answers_.end() ? it->second : response(404, "Not Found", "");
      lock.unlock();
      for (std::size_t sent = 0; sent < out.size();) {
        ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the client hung up, as it does on an oversize answer
        sent += static_cast<std::size_t>(n);
      }
      lock.lock();
    }
    std::erase(open_, fd);
    ::close(fd);
  }

  int listener_ = -1;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::map<std::string, std::string> answers_;
  std::vector<std::string> held_;
  std::vector<std::string> requests_;
  std::vector<int> open_;
  std::thread acceptor_;
  std::vector<std::thread> handlers_;
};

}  // namespace ps::loopback
