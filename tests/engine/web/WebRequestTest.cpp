/*
 * Pins down the one-shot contract shared by WebRequest and NameLookup: an object starts pending
 * and answers with empty values until its first completion settles it. Complete and Fail return
 * whether they were the call that settled it, and a later call changes nothing. The tests drive
 * the objects directly, so no client or server takes part.
 */
#include "engine/web/WebRequest.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/web/NameLookup.h"

namespace {
using engine::NameLookup;
using engine::WebRequest;
using engine::WebResponse;

WebResponse Response() {
  WebResponse response;
  response.responseCode = 200;
  response.body = {'o', 'k'};
  // The cookie header comes twice in different case, so one response covers both case-blind
  // matching and joining.
  response.headers = {{"Date", "Tue, 23 Dec 2025 10:00:00 GMT"}, {"Set-Cookie", "a=1"}, {"set-cookie", "b=2"}};
  return response;
}

TEST(WebRequestTest, AnswersEmptyUntilComplete) {
  WebRequest request("http://example.invalid/");
  EXPECT_EQ(request.GetUrl(), "http://example.invalid/");
  EXPECT_FALSE(request.IsDone());
  EXPECT_FALSE(request.HasError());
  EXPECT_EQ(request.GetResponseCode(), 0);
  EXPECT_TRUE(request.GetBytes().empty());
  EXPECT_EQ(request.GetResponseHeader("Date"), std::nullopt);
  ASSERT_TRUE(request.Complete(Response()));
  EXPECT_TRUE(request.IsDone());
  EXPECT_FALSE(request.HasError());
  EXPECT_EQ(request.GetResponseCode(), 200);
  EXPECT_EQ(request.GetText(), "ok");
}

TEST(WebRequestTest, HeadersIgnoreCaseAndRepeatsAreJoined) {
  WebRequest request("u");
  request.Complete(Response());
  for (const char* name : {"Date", "date", "DATE"}) EXPECT_EQ(request.GetResponseHeader(name), "Tue, 23 Dec 2025 10:00:00 GMT");
  EXPECT_EQ(request.GetResponseHeader("SET-COOKIE"), "a=1, b=2");
  // A prefix of a present name must not match.
  EXPECT_EQ(request.GetResponseHeader("Dat"), std::nullopt);
  const auto headers = request.GetResponseHeaders();
  // Three header lines give two entries, because both cookie lines merge into one.
  EXPECT_EQ(headers.size(), 2u);
  EXPECT_EQ(headers.at("Set-Cookie"), "a=1, b=2");
  EXPECT_EQ(headers.at("Date"), "Tue, 23 Dec 2025 10:00:00 GMT");
}

TEST(WebRequestTest, OnlyTheFirstCompletionCounts) {
  WebRequest request("u");
  EXPECT_TRUE(request.Fail("cancelled"));
  EXPECT_FALSE(request.Complete(Response()));
  EXPECT_TRUE(request.HasError());
  EXPECT_EQ(request.GetError(), "cancelled");
  // The late response carried the body "ok"; none of it may leak into the failed request.
  EXPECT_TRUE(request.GetBytes().empty());
}

TEST(WebRequestTest, RacingCompletionsLeaveExactlyOneWinner) {
  // One round may happen to run its threads one after another, so the race is repeated.
  for (int round = 0; round < 50; ++round) {
    WebRequest request("u");
    std::atomic<int> winners = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
      threads.emplace_back([&, i] { winners += request.Fail("error " + std::to_string(i)) ? 1 : 0; });
    // Joining first makes the count final and keeps the request alive while the threads still
    // refer to it.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(winners.load(), 1);
    // Which thread wins is left open, so just the common start of the texts is compared.
    EXPECT_TRUE(request.GetError().starts_with("error "));
  }
}

TEST(NameLookupTest, CompletesOnce) {
  NameLookup lookup("localhost");
  EXPECT_FALSE(lookup.IsDone());
  EXPECT_TRUE(lookup.GetAddresses().empty());
  EXPECT_TRUE(lookup.Complete({{}, {"127.0.0.1"}}));
  EXPECT_FALSE(lookup.Fail("late"));
  EXPECT_TRUE(lookup.IsDone());
  EXPECT_FALSE(lookup.HasError());
  EXPECT_EQ(lookup.GetHost(), "localhost");
  EXPECT_EQ(lookup.GetAddresses(), std::vector<std::string>{"127.0.0.1"});
}

}  // namespace
