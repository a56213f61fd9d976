/*
 * Runs the web client against an HTTP server on the loopback interface in the same process, so the
 * tests need no outside network. Get, Post and ResolveHost return a shared request object at once
 * while the work goes on in the background, so a test waits for IsDone before it reads the result.
 * GetAndWait does this for the server's pages. Page handlers run on the server's own threads, and
 * the flag that releases the slow page is atomic because the test sets it from another thread.
 */
#include "engine/web/CurlWebClient.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "GzipBomb.h"
#include "LoopbackServer.h"

namespace {
using namespace std::chrono_literals;
using engine::CurlWebClient;
using engine::WebRequest;
using webtest::LoopbackServer;
using webtest::WaitUntil;

// Set explicitly by the /text page, so the test can compare the Date header with a known value.
constexpr const char* FixedDate = "Tue, 23 Dec 2025 10:00:00 GMT";

// Includes zero and the values above 127, which would show up any handling of the body as a C
// string or as text.
std::string AllByteValues() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

// A loopback server with the pages the tests ask for, and a client to ask with.
class CurlWebClientTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed. Otherwise a /slow handler still waiting would
  // hold up the server until its 3000 ms limit.
  void TearDown() override {
    isSlowReleased_ = true;  // let a slow page finish so the server can stop
  }

  void AddRoutes(httplib::Server& server) {
    server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", FixedDate);
      res.set_header("X-Repeated", "one");
      // Adds a second header line of the same name instead of replacing the first. The client is
      // expected to join them as "one, two".
      res.set_header("X-Repeated", "two");
      res.set_content("hello diver", "text/plain");
    });
    server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(AllByteValues(), "application/octet-stream");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_header("X-Reason", "no such page");
      res.set_content("not here", "text/plain");
    });
    server.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
    // Answers with the content type and body it received, so the test can see what was really
    // sent.
    server.Post("/post", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    server.Post("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/post"); });
    server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("X-Player"), "text/plain");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // Three MiB, well past the 256 KiB cap that the size test sets.
      res.set_content(std::string(3 << 20, 'b'), "application/octet-stream");
    });
    server.Get("/gzip", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Content-Encoding", "gzip");
      res.set_content(webtest::GzipBomb(), "application/octet-stream");
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // The time limit keeps a handler from waiting forever if the flag is never set.
      WaitUntil([this] { return isSlowReleased_.load(); }, 3000ms);
      res.set_content("late", "text/plain");
    });
  }

  // Uses EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
  // returns void.
  std::shared_ptr<WebRequest> GetAndWait(const std::string& path, const engine::WebClient::Headers& headers = {}) {
    auto request = client_->Get(server_.Url(path), headers);
    EXPECT_TRUE(WaitUntil([&] { return request->IsDone(); })) << path;
    return request;
  }

  // Members are destroyed in reverse order: first the client, which cancels its requests, then the
  // server, and last this flag, which the server's handlers read.
  std::atomic<bool> isSlowReleased_ = false;
  LoopbackServer server_{[this](httplib::Server& s) { AddRoutes(s); }};
  std::unique_ptr<CurlWebClient> client_ = std::make_unique<CurlWebClient>();
};

TEST_F(CurlWebClientTest, ServerIsUp) { ASSERT_TRUE(server_.IsRunning()); }

// A response past the cap (also one that only grows past it when inflated) stops with an error and keeps
// nothing; one within it arrives whole.
TEST_F(CurlWebClientTest, ResponsesPastTheSizeCapStopWithAnError) {
  EXPECT_EQ(client_->GetMaxResponseBytes(), std::size_t{32} << 20);
  // 256 << 10 is 262144, the number the error message must name.
  client_->SetMaxResponseBytes(std::size_t{256} << 10);
  for (const char* path : {"/big", "/gzip"}) {
    const auto request = GetAndWait(path);
    EXPECT_TRUE(request->HasError()) << path;
    EXPECT_NE(request->GetError().find("larger than 262144 bytes"), std::string::npos) << request->GetError();
    // What arrived before the cap was reached is dropped, so a caller cannot mistake a part for
    // the whole.
    EXPECT_TRUE(request->GetBytes().empty()) << path;
  }
  // The same compressed page now fits under 4 MiB, which shows that the cap, and not the encoding,
  // stopped it before.
  client_->SetMaxResponseBytes(std::size_t{4} << 20);
  const auto inflated = GetAndWait("/gzip");
  EXPECT_FALSE(inflated->HasError()) << inflated->GetError();
  EXPECT_EQ(inflated->GetBytes().size(), webtest::GzipBombInflatedSize);
}

TEST_F(CurlWebClientTest, GetsTextWithStatusAndHeaders) {
  const auto request = GetAndWait("/text");
  EXPECT_FALSE(request->HasError()) << request->GetError();
  EXPECT_EQ(request->GetResponseCode(), 200);
  EXPECT_EQ(request->GetText(), "hello diver");
  // The server sends "Date" and "X-Repeated", so these lower-case lookups prove that header names
  // match regardless of case.
  EXPECT_EQ(request->GetResponseHeader("date"), FixedDate);
  EXPECT_EQ(request->GetResponseHeader("Content-Type"), "text/plain");
  EXPECT_EQ(request->GetResponseHeader("x-repeated"), "one, two");
  EXPECT_EQ(request->GetResponseHeaders().count("Date"), 1u);
}

TEST_F(CurlWebClientTest, GetsBytesExactly) {
  const auto request = GetAndWait("/bytes");
  EXPECT_FALSE(request->HasError()) << request->GetError();
  const std::string expected = AllByteValues();
  EXPECT_EQ(request->GetBytes(), std::vector<std::uint8_t>(expected.begin(), expected.end()));
}

TEST_F(CurlWebClientTest, PostsItsBodyWithItsContentTypeAndFollowsNoRedirect) {
  const std::string body = "{\"events\":[1,2]}";
  auto request = client_->Post(server_.Url("/post"), body, "application/json");
  ASSERT_TRUE(WaitUntil([&] { return request->IsDone(); }));
  EXPECT_FALSE(request->HasError()) << request->GetError();
  EXPECT_EQ(request->GetText(), "application/json|" + body);

  // A redirected post would send the body somewhere else: the redirect is the answer.
  request = client_->Post(server_.Url("/moved"), body, "application/json");
  ASSERT_TRUE(WaitUntil([&] { return request->IsDone(); }));
  // Had the client followed the redirect, the code would be that of the page behind it and not
  // 302.
  EXPECT_EQ(request->GetResponseCode(), 302);
}

TEST_F(CurlWebClientTest, StatusOfFourHundredOrMoreIsAnErrorThatKeepsBodyAndHeaders) {
  const auto request = GetAndWait("/missing");
  EXPECT_TRUE(request->HasError());
  // The transfer itself worked, so code, body and headers stay readable beside the error. A
  // request that got no answer has code 0 instead.
  EXPECT_EQ(request->GetError(), "HTTP 404");
  EXPECT_EQ(request->GetResponseCode(), 404);
  EXPECT_EQ(request->GetText(), "not here");
  EXPECT_EQ(request->GetResponseHeader("X-Reason"), "no such page");
}

TEST_F(CurlWebClientTest, FollowsRedirectsAndKeepsTheFinalHeaders) {
  const auto request = GetAndWait("/old");
  EXPECT_FALSE(request->HasError()) << request->GetError();
  EXPECT_EQ(request->GetResponseCode(), 200);
  EXPECT_EQ(request->GetText(), "hello diver");
  // Location belonged to the 302 answer on the way. Headers from an earlier hop must not remain
  // among the final ones.
  EXPECT_EQ(request->GetResponseHeader("Location"), std::nullopt);
}

TEST_F(CurlWebClientTest, SendsRequestHeadersAndRefusesHeadersThatSmuggleLines) {
  const auto sent = GetAndWait("/echo", {{"X-Player", "diver 1"}});
  EXPECT_EQ(sent->GetText(), "diver 1");
  struct Case {
    const char* name;
    const char* value;
  };
  // A line break in a value would start a header of its own, a space is not allowed in a header
  // name, and a name must not be empty.
  for (const Case& bad : {Case{"X-Player", "a\r\nX-Injected: 1"}, Case{"X-Bad Name", "v"}, Case{"", "v"}}) {
    const auto refused = GetAndWait("/echo", {{bad.name, bad.value}});
    EXPECT_TRUE(refused->HasError()) << bad.name;
    // Code 0 means there was no response: the request is refused as a whole instead of being sent
    // without the bad header.
    EXPECT_EQ(refused->GetResponseCode(), 0) << bad.name;
    EXPECT_NE(refused->GetError().find("invalid request header"), std::string::npos) << refused->GetError();
  }
}

TEST_F(CurlWebClientTest, OnlyFetchesFromTheWeb) {
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
    // These addresses do not belong to the test server, so the request is made directly instead of
    // through GetAndWait.
    const auto request = client_->Get(url);
    ASSERT_TRUE(WaitUntil([&] { return request->IsDone(); })) << url;
    EXPECT_TRUE(request->HasError()) << url;
    EXPECT_TRUE(request->GetBytes().empty()) << url;
  }
}

TEST_F(CurlWebClientTest, RefusedConnectionIsAnError) {
  // A port that was just free: bind, read its number, close.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still zero here, which lets the system pick a free one. The getsockname call below
  // reads which one it was.
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
  close(probe);

  // The port is stored in network byte order, so it is converted before it goes into the address.
  const auto request = client_->Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
  ASSERT_TRUE(WaitUntil([&] { return request->IsDone(); }));
  EXPECT_TRUE(request->HasError());
  EXPECT_EQ(request->GetResponseCode(), 0);
  EXPECT_FALSE(request->GetError().empty());
}

TEST_F(CurlWebClientTest, TimeoutEndsASlowRequest) {
  EXPECT_EQ(client_->GetTimeout(), 10000ms);
  // Far shorter than the 3000 ms for which the page may hold its answer, so the client's limit is
  // reached first.
  client_->SetTimeout(200ms);
  const auto request = GetAndWait("/slow");
  EXPECT_TRUE(request->HasError());
  EXPECT_NE(request->GetError().find("timed out"), std::string::npos) << request->GetError();
}

TEST_F(CurlWebClientTest, DestroyingTheClientCancelsRequestsInFlight) {
  const auto slow = client_->Get(server_.Url("/slow"));
  std::this_thread::sleep_for(20ms);  // let it connect and wait for the answer
  // The shared pointer keeps the request alive after the client is gone. There is no wait
  // afterwards, so the destructor itself must have completed the request before it returns.
  client_.reset();
  ASSERT_TRUE(slow->IsDone());
  EXPECT_EQ(slow->GetError(), "cancelled");
}

TEST_F(CurlWebClientTest, ManyRequestsAtOnceAllComplete) {
  std::vector<std::shared_ptr<WebRequest>> requests;
  // Even numbers ask for /bytes and odd ones for /text, so different answers are in flight
  // together.
  for (int i = 0; i < 24; ++i) requests.push_back(client_->Get(server_.Url(i % 2 ? "/text" : "/bytes")));
  ASSERT_TRUE(WaitUntil([&] { return std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->IsDone(); }); }));
  for (const auto& request : requests) EXPECT_FALSE(request->HasError()) << request->GetError();
  // Finished workers are reaped by later calls; the next request still works.
  EXPECT_EQ(GetAndWait("/text")->GetText(), "hello diver");
}

TEST_F(CurlWebClientTest, ResolvesLocalNames) {
  const auto localhost = client_->ResolveHost("localhost");
  const auto numeric = client_->ResolveHost("127.0.0.1");
  const auto empty = client_->ResolveHost("");
  ASSERT_TRUE(WaitUntil([&] { return localhost->IsDone() && numeric->IsDone() && empty->IsDone(); }));
  EXPECT_FALSE(localhost->HasError()) << localhost->GetError();
  const auto& addresses = localhost->GetAddresses();
  // Whether localhost resolves to IPv4, IPv6 or both depends on the machine, so either loopback
  // address is enough.
  EXPECT_TRUE(std::count(addresses.begin(), addresses.end(), "127.0.0.1") + std::count(addresses.begin(), addresses.end(), "::1") > 0);
  EXPECT_EQ(numeric->GetAddresses(), std::vector<std::string>{"127.0.0.1"});
  // An empty name must end as an error, not as a success with an empty list.
  EXPECT_TRUE(empty->HasError());
}

}  // namespace
