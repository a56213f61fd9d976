/*
 * Checks that the client for running without a network returns requests and look-ups that are
 * already finished and failed, so a caller can read the error without polling.
 */
#include "engine/web/OfflineWebClient.h"

#include <gtest/gtest.h>

namespace {

TEST(OfflineWebClientTest, EveryRequestFailsAtOnceWithNoNetwork) {
  engine::OfflineWebClient offline;
  engine::WebClient& client = offline;
  const auto request = client.Get("http://example.com/", {{"Accept", "text/plain"}});
  ASSERT_TRUE(request->IsDone());
  EXPECT_TRUE(request->HasError());
  EXPECT_EQ(request->GetError(), "no network");
  // Code 0 means no response arrived, unlike an error status sent by a server.
  EXPECT_EQ(request->GetResponseCode(), 0);
  EXPECT_TRUE(request->GetText().empty());
  EXPECT_EQ(request->GetResponseHeader("Date"), std::nullopt);
}

TEST(OfflineWebClientTest, EveryLookupFailsAtOnceWithNoNetwork) {
  engine::OfflineWebClient client;
  const auto lookup = client.ResolveHost("localhost");
  ASSERT_TRUE(lookup->IsDone());
  EXPECT_TRUE(lookup->HasError());
  EXPECT_EQ(lookup->GetError(), "no network");
  EXPECT_TRUE(lookup->GetAddresses().empty());
}

}  // namespace
