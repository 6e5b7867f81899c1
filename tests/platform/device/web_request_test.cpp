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
#include "platform/device/test_http_server.h"

namespace eng {
namespace {

// A local port with nothing listening.
int ClosedPort() {
  // A zeroed sin_port makes bind take any free port, getsockname reads back which one, and close
  // leaves nothing accepting on it.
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
  std::optional<WebResult> Fetch(const std::string& url, float timeout = WebRequest::kTimeoutSeconds) {
    std::optional<WebResult> got;
    std::thread::id main = std::this_thread::get_id();
    // The callback captures got and main by reference. Both are still alive when it runs, because
    // the frame below delivers the result before Fetch returns.
    WebRequest::Get(
        url,
        [&](const WebResult& r) {
          EXPECT_EQ(std::this_thread::get_id(), main);
          got = r;
        },
        timeout);
    EXPECT_FALSE(got) << "the result must wait for an input step";
    WebRequest::WaitUntilIdle();
    // Even with the worker finished, nothing has been delivered: only the frame that follows may
    // run the callback.
    EXPECT_FALSE(got);
    Frames(1);
    // Stays empty if the callback never ran or ran after the frame, so callers assert on it before
    // dereferencing.
    return got;
  }
};

TEST_F(WebRequestTest, PageArrivesWithoutError) {
  test::HttpServer server;
  server.Answer(200, "hello");
  auto r = Fetch(server.Url("/check"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->ok()) << r->error;
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "hello");
  EXPECT_EQ(server.lastRequestLine(), "GET /check HTTP/1.1");
}

TEST_F(WebRequestTest, ErrorStatusClosedPortAndBadAddressReportErrors) {
  {
    test::HttpServer server;
    server.Answer(404, "");
    auto r = Fetch(server.Url("/missing"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, "HTTP 404");
  }
  // Neither address ever yields an HTTP reply, so status stays 0, unlike the 404 above. The
  // explicit std::string gives both list elements one type, which the braced list needs.
  for (std::string url : {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", std::string("nota://url")}) {
    auto r = Fetch(url);
    ASSERT_TRUE(r) << url;
    EXPECT_FALSE(r->ok()) << url;
    EXPECT_FALSE(r->error.empty());
    EXPECT_EQ(r->status, 0);
  }
}

TEST_F(WebRequestTest, SilentServerTimesOutAfterTheRequestsOwnTimeout) {
  test::HttpServer server;
  server.SetMode(test::HttpServer::Mode::Silent);
  auto r = Fetch(server.Url("/"), 0.3f);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->ok());
  EXPECT_EQ(r->status, 0);
  // The request did reach the server, so the failure comes from the missing answer and not from a
  // refused connection; a count of 1 also rules out a retry.
  EXPECT_EQ(server.requests(), 1);
}

// Only web pages are fetched: other protocols, also behind a redirect, are
// refused before anything is read.
TEST_F(WebRequestTest, OnlyHttpAndHttpsEvenThroughRedirects) {
  test::HttpServer target;
  target.Answer(200, "moved here");
  // Two servers keep the bodies apart: this one answers with an empty body, so "moved here" can
  // only come from following the Location header to the other.
  test::HttpServer server;
  server.Answer(302, "", "Location: " + target.Url("/new") + "\r\n");
  auto redirected = Fetch(server.Url("/old"));
  ASSERT_TRUE(redirected);
  EXPECT_EQ(redirected->body, "moved here") << "http redirects are followed";

  // Each address is tried twice, first as the target of a redirect from an accepted http URL, then
  // requested directly, since a check on the first URL alone would miss the redirect.
  for (const std::string location : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
    server.Answer(302, "", "Location: " + location + "\r\n");
    auto r = Fetch(server.Url("/old"));
    ASSERT_TRUE(r) << location;
    EXPECT_FALSE(r->ok()) << location;
    EXPECT_EQ(r->body, "") << location;
    auto direct = Fetch(location);
    ASSERT_TRUE(direct) << location;
    EXPECT_FALSE(direct->ok()) << location;
    EXPECT_EQ(direct->body, "") << location;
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
  // The responder's result also waits for a frame, so seen keeps its starting value until then.
  EXPECT_EQ(seen, "none");
  Frames(1);
  EXPECT_EQ(seen, "Cannot resolve destination host");
  WebRequest::Get("https://up.example/", [&](const WebResult& r) { seen = r.error; });
  Frames(1);
  // Before this request seen held the first error, so the check also fails if the second callback
  // never ran.
  EXPECT_EQ(seen, "");
}

TEST_F(WebRequestTest, EngineGoingAwayDropsAPendingRequest) {
  test::HttpServer server;
  server.Answer(200, "ok");
  bool called = false;
  // No frame runs between this call and the reset, so the result has no chance to be delivered
  // first.
  WebRequest::Get(server.Url("/"), [&](const WebResult&) { called = true; });
  engine.reset();  // joins the worker; the callback never runs
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace eng
