#pragma once
// A local HTTP server on 127.0.0.1 for tests of web requests: answers any
// number of requests with the status, headers and body the test sets, or
// goes silent (holds the connection unanswered), or closes at once. Counts
// the requests it saw.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class HttpServer {
 public:
  enum class Mode { Answer, Silent, Close };

  HttpServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 16);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~HttpServer() {
    stopping_ = true;
    shutdown(fd_, SHUT_RDWR);
    thread_.join();
    close(fd_);
  }

  // Answers from now on with this status, body and extra header lines.
  void Answer(int status, std::string body, std::string headers = "") {
    std::lock_guard lock(mutex_);
    mode_ = Mode::Answer;
    status_ = status;
    body_ = std::move(body);
    headers_ = std::move(headers);
  }
  void SetMode(Mode mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
  }
  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int requests() const { return requests_; }
  std::string lastRequestLine() {
    std::lock_guard lock(mutex_);
    return lastRequestLine_;
  }

 private:
  void Serve() {
    std::vector<int> held;  // silent connections, closed at the end
    while (!stopping_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::string request;
      char buf[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, size_t(n));
      }
      std::unique_lock lock(mutex_);
      ++requests_;
      lastRequestLine_ = request.substr(0, request.find("\r\n"));
      if (mode_ == Mode::Silent) {
        held.push_back(c);
        continue;
      }
      if (mode_ == Mode::Answer) {
        const std::string response = "HTTP/1.1 " + std::to_string(status_) + " Test\r\nContent-Length: " +
                                     std::to_string(body_.size()) + "\r\nConnection: close\r\n" + headers_ +
                                     "\r\n" + body_;
        lock.unlock();
        for (size_t sent = 0; sent < response.size();) {
          const ssize_t n = write(c, response.data() + sent, response.size() - sent);
          if (n <= 0) break;
          sent += size_t(n);
        }
      }
      close(c);
    }
    for (int c : held) close(c);
  }

  int fd_ = -1, port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  Mode mode_ = Mode::Answer;
  int status_ = 200;
  std::string body_, headers_, lastRequestLine_;
  std::thread thread_;
};

}  // namespace test
