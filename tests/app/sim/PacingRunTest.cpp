// The pacing tool: the purchases it waits for, and a short session that is the same for the same seed.
#include <gtest/gtest.h>

#include <fstream>

#include "app/sim/JumpSim.h"
#include "app/sim/PacingRun.h"
#include "engine/resources/Resources.h"
#include "support/GameFixture.h"

namespace {

// Cumulative is a running total in order of price: 100, then 250 and 450, so the second and third
// things cost 150 and 200.
TEST(PacingRunTest, ThePurchasesAreTheThreeCheapestThingsANewPlayerDoesNotOwn) {
  const engine::Resources resources(ResourceRoot());
  const auto marks = app::sim::CheapestPurchases(resources, 3);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].item, "trick 4");
  EXPECT_EQ(marks[0].price, 100);
  EXPECT_EQ(marks[1].item, "trick 12");
  EXPECT_EQ(marks[1].cumulative, 250);
  EXPECT_EQ(marks[2].item, "trick 11");
  EXPECT_EQ(marks[2].cumulative, 450);
}

// Of the six tricks only id 10 counts: the others have a price of zero, below zero, far beyond an
// int or in text, or the id 5000. Three purchases are asked for and one comes back, so the list
// may be shorter than the request.
TEST(PacingRunTest, DamagedPricesAreNoPurchase) {
  TempDir dir;
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // Resources reads it.
  const auto write = [&](const char* name, const char* text) { std::ofstream(dir.Path() / name) << text; };
  write("TuckData.json", R"([{"id": 0, "price": 0}, {"id": 7, "price": -5}, {"id": 8, "price": 1e300},
                            {"id": 9, "price": "cheap"}, {"id": 5000, "price": 3}, {"id": 10, "price": 40}])");
  write("StickmanData.json", "not json");
  write("MapData.json", R"({"id": 3})");
  const engine::Resources resources(dir.Path());
  const auto marks = app::sim::CheapestPurchases(resources, 3);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].item, "trick 10");
  EXPECT_EQ(marks[0].price, 40);
}

TEST(PacingRunTest, AShortSessionIsTheSameForTheSameSeedAndCountsWhatItPaid) {
  app::sim::JumpSim sim(ResourceRoot());
  ASSERT_TRUE(sim.IsReady());
  app::sim::PacingOptions options;
  options.sessionMinutes = 1.0;
  options.seed = 3;
  const auto first = app::sim::RunPacing(sim, options).ToJson();
  // Runs on the same sim as the first, so the session must also leave nothing behind in it that
  // changes the next one.
  const auto again = app::sim::RunPacing(sim, options).ToJson();
  EXPECT_EQ(first.dump(), again.dump());
  EXPECT_GE(first["minutesPlayed"].get<double>(), 1.0);
  EXPECT_GT(first["jumps"].get<int>(), 3);
  // The first start's 100 coins already cover the cheapest trick.
  EXPECT_TRUE(first["purchases"][0]["reached"].get<bool>());
  EXPECT_EQ(first["purchases"][0]["minutes"].get<double>(), 0.0);
}

}  // namespace
