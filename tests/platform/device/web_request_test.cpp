// Web GETs against a one-shot HTTP responder on 127.0.0.1, results handed
// back on the main thread.
#include "platform/device/web_request.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <thread>

#include "device_fixture.h"

namespace eng {
namespace {

// Listens on a free local port, answers one request with `response`, closes.
class OneShotServer {
 public:
  explicit OneShotServer(std::string response) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 1);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this, response = std::move(response)] {
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string request;
      char buf[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      requestLine = request.substr(0, request.find("\r\n"));
      (void)!write(c, response.data(), response.size());
      close(c);
    });
  }
  ~OneShotServer() {
    shutdown(fd_, SHUT_RDWR);  // wakes accept if no request ever came
    thread_.join();
    close(fd_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::string requestLine;

 private:
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// A local port with nothing listening.
int ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

class WebRequestTest : public DeviceTest {
 protected:
  // Sends the request and runs frames until the worker is done; returns the
  // result if it was delivered on this (the main) thread.
  std::optional<WebResult> Fetch(const std::string& url) {
    std::optional<WebResult> got;
    std::thread::id main = std::this_thread::get_id();
    WebRequest::Get(url, [&](const WebResult& r) {
      EXPECT_EQ(std::this_thread::get_id(), main);
      got = r;
    });
    EXPECT_FALSE(got) << "the result must wait for an input step";
    WebRequest::WaitUntilIdle();
    EXPECT_FALSE(got);
    Frames(1);
    return got;
  }
};

TEST_F(WebRequestTest, PageArrivesWithoutError) {
  OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
  auto r = Fetch(server.Url("/check"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->ok()) << r->error;
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "hello");
  EXPECT_EQ(server.requestLine, "GET /check HTTP/1.1");
}

TEST_F(WebRequestTest, ErrorStatusClosedPortAndBadAddressReportErrors) {
  {
    OneShotServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    auto r = Fetch(server.Url("/missing"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, "HTTP 404");
  }
  for (std::string url : {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", std::string("nota://url")}) {
    auto r = Fetch(url);
    ASSERT_TRUE(r) << url;
    EXPECT_FALSE(r->ok()) << url;
    EXPECT_FALSE(r->error.empty());
    EXPECT_EQ(r->status, 0);
  }
}

TEST_F(WebRequestTest, ResponderAnswersInsteadOfTheNetwork) {
  WebRequest::SetResponder([](const std::string& url) {
    WebResult r;
    if (url.find("down") != std::string::npos) r.error = "Cannot resolve destination host";
    return r;
  });
  std::string seen = "none";
  WebRequest::Get("https://down.example/", [&](const WebResult& r) { seen = r.error; });
  EXPECT_EQ(seen, "none");
  Frames(1);
  EXPECT_EQ(seen, "Cannot resolve destination host");
  WebRequest::Get("https://up.example/", [&](const WebResult& r) { seen = r.error; });
  Frames(1);
  EXPECT_EQ(seen, "");
}

TEST_F(WebRequestTest, EngineGoingAwayDropsAPendingRequest) {
  OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
  bool called = false;
  WebRequest::Get(server.Url("/"), [&](const WebResult&) { called = true; });
  engine.reset();  // joins the worker; the callback never runs
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace eng
