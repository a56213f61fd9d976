// Invariants of the shipped catalogs "TuckData", "MapData" and "StickmanData": the game trusts them blindly
// (ids index the text tables and unlock lists, poses drive the joints), so they are checked here.
#include "lang/MultiLanguage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

std::string ResourceFolder() {
    const char* folder = std::getenv("SPLORNA_RESOURCES");
    return folder != nullptr ? folder : "resources";
}

json LoadCatalog(const std::string& name) {
    const std::string path = ResourceFolder() + "/" + name + ".json";
    std::ifstream file(path);
    if (!file) {
        ADD_FAILURE() << "cannot open " << path;
        return json::array();
    }
    std::stringstream text;
    text << file.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

class CatalogDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        tucks = LoadCatalog("TuckData");
        maps = LoadCatalog("MapData");
        stickmen = LoadCatalog("StickmanData");
        ASSERT_TRUE(tucks.is_array());
        ASSERT_TRUE(maps.is_array());
        ASSERT_TRUE(stickmen.is_array());
    }

    json tucks;
    json maps;
    json stickmen;
};

// Parses a pose string as the round controller does: eleven decimal integers joined by ':'.
bool ParsePose(const std::string& text, std::vector<int>& angles) {
    angles.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find(':', start), text.size());
        int value = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        if (first == last || ec != std::errc() || ptr != last) {
            return false;
        }
        angles.push_back(value);
        if (end == text.size()) {
            return true;
        }
        start = end + 1;
    }
}

bool Contains(const std::string& text, const std::string& word) {
    return text.find(word) != std::string::npos;
}

void ExpectFields(const json& row, const std::set<std::string>& fields, const std::string& catalog) {
    std::set<std::string> keys;
    for (const auto& item : row.items()) {
        keys.insert(item.key());
    }
    EXPECT_EQ(keys, fields) << catalog << " row " << row.dump();
}

void ExpectDenseIdsInOrder(const json& rows, std::size_t count, const std::string& catalog) {
    ASSERT_EQ(rows.size(), count) << catalog;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_TRUE(rows[i].is_object()) << catalog << " row " << i;
        ASSERT_TRUE(rows[i].contains("id") && rows[i]["id"].is_number_integer()) << catalog << " row " << i;
        EXPECT_EQ(rows[i]["id"].get<int>(), static_cast<int>(i)) << catalog;
    }
}

// Prices are whole, non-negative coins; the first-run unlocks are free and everything else costs something.
void ExpectPrices(const json& rows, const std::set<int>& freeIds, const std::string& catalog) {
    double highest = 0;
    for (const auto& row : rows) {
        ASSERT_TRUE(row.contains("price") && row["price"].is_number()) << catalog << " " << row.dump();
        const double price = row["price"].get<double>();
        const int id = row["id"].get<int>();
        EXPECT_EQ(price, std::trunc(price)) << catalog << " id " << id;
        if (freeIds.count(id) != 0) {
            EXPECT_EQ(price, 0) << catalog << " id " << id << " is unlocked on the first run";
        } else {
            EXPECT_GT(price, 0) << catalog << " id " << id;
        }
        highest = std::max(highest, price);
    }
    EXPECT_GE(highest, 2000) << catalog;
}

TEST_F(CatalogDataTest, RowsHaveExactlyTheCatalogFieldsWithDenseIdsInOrder) {
    ExpectDenseIdsInOrder(tucks, 22, "TuckData");
    ExpectDenseIdsInOrder(maps, 10, "MapData");
    ExpectDenseIdsInOrder(stickmen, 12, "StickmanData");
    for (const auto& row : tucks) {
        ExpectFields(row, {"id", "price", "jointPose", "isBackWards", "rotSpeedMultiply", "coinBonusTuck", "rotSide"},
                     "TuckData");
        EXPECT_TRUE(row["jointPose"].is_string()) << row.dump();
        EXPECT_TRUE(row["isBackWards"].is_number_integer()) << row.dump();
        EXPECT_TRUE(row["rotSpeedMultiply"].is_number()) << row.dump();
        EXPECT_TRUE(row["coinBonusTuck"].is_number()) << row.dump();
        EXPECT_TRUE(row["rotSide"].is_number_integer()) << row.dump();
    }
    for (const auto& row : maps) {
        ExpectFields(row, {"id", "price", "is2p"}, "MapData");
        EXPECT_TRUE(row["is2p"].is_number_integer()) << row.dump();
    }
    for (const auto& row : stickmen) {
        ExpectFields(row, {"id", "price"}, "StickmanData");
    }
}

TEST_F(CatalogDataTest, EveryCatalogIdHasANameInTheTextTables) {
    for (const auto& row : tucks) {
        EXPECT_NE(MultiLanguage::TuckName(row["id"].get<int>(), 0), "") << row.dump();
    }
    for (const auto& row : maps) {
        EXPECT_NE(MultiLanguage::MapName(row["id"].get<int>(), 0), "") << row.dump();
    }
    for (const auto& row : stickmen) {
        EXPECT_NE(MultiLanguage::StickmanName(row["id"].get<int>(), 0), "") << row.dump();
    }
}

TEST_F(CatalogDataTest, PricesAreFreeForTheFirstRunUnlocksAndClimbToThousands) {
    ExpectPrices(tucks, {0, 1}, "TuckData");
    ExpectPrices(maps, {0, 1, 2}, "MapData");
    ExpectPrices(stickmen, {0, 1, 3}, "StickmanData");
}

TEST_F(CatalogDataTest, EveryPoseHasElevenWholeAnglesAwayFromTheWrapPoint) {
    for (const auto& row : tucks) {
        std::vector<int> angles;
        const std::string pose = row["jointPose"].get<std::string>();
        ASSERT_TRUE(ParsePose(pose, angles)) << "id " << row["id"] << ": " << pose;
        ASSERT_EQ(angles.size(), 11u) << "id " << row["id"] << ": " << pose;
        for (int angle : angles) {
            EXPECT_GE(angle, -180) << "id " << row["id"];
            EXPECT_LE(angle, 360) << "id " << row["id"];
            // After the joint's above-180 conversion a target of exactly +-180 would have two equally short
            // ways to go; the poses keep clear of it.
            const int target = angle > 180 ? angle - 360 : angle;
            EXPECT_GT(target, -180) << "id " << row["id"];
            EXPECT_LT(target, 180) << "id " << row["id"];
        }
    }
}

TEST_F(CatalogDataTest, OnlyCandleAndBombHaveNoTorque) {
    for (const auto& row : tucks) {
        const int id = row["id"].get<int>();
        const double multiply = row["rotSpeedMultiply"].get<double>();
        if (id == 11 || id == 13) {
            EXPECT_EQ(multiply, 0.0) << "id " << id;
        } else {
            EXPECT_GT(multiply, 0.0) << "id " << id;
            EXPECT_LE(multiply, 1.5) << "id " << id;
        }
    }
    EXPECT_LT(tucks[12]["rotSpeedMultiply"].get<double>(), 0.5) << "Straight Dive turns slowly";
}

// The torque turns the body in world space: rotSide 1 turns it clockwise on screen, head toward the sea.
// A diver facing the sea (isBackWards 0) flips forward that way, one standing backward flips backward.
// So the flip the name promises, in the diver's own frame, is rotSide times -1 when it stands backward.
// The descriptions fix the facing: frontflips and Russians face the sea, backflips and gainers face the platform,
// and "Reserve" turns the diver around, which makes every Reserve trick turn back toward the platform.
TEST_F(CatalogDataTest, FacingAndSideOfRotationMatchTheTrickNames) {
    for (const auto& row : tucks) {
        const int id = row["id"].get<int>();
        const std::string name = MultiLanguage::TuckName(id, 0);
        const int rotSide = row["rotSide"].get<int>();
        const bool isBackWards = row["isBackWards"].get<int>() == 1;
        EXPECT_TRUE(rotSide == 1 || rotSide == -1) << name;
        EXPECT_TRUE(row["isBackWards"].get<int>() == 0 || row["isBackWards"].get<int>() == 1) << name;

        const bool flipsBackward = Contains(name, "Backflip") || Contains(name, "Gainer");
        const bool flipsForward = Contains(name, "Frontflip") || Contains(name, "Russian");
        const bool isReserve = name.rfind("Reserve", 0) == 0;
        const int flipInDiverFrame = rotSide * (isBackWards ? -1 : 1);
        if (flipsBackward) {
            EXPECT_EQ(flipInDiverFrame, -1) << name << " must flip backward";
            EXPECT_EQ(isBackWards, !isReserve) << name;
        } else if (flipsForward) {
            EXPECT_EQ(flipInDiverFrame, 1) << name << " must flip forward";
            EXPECT_EQ(isBackWards, isReserve) << name;
        } else {
            EXPECT_FALSE(isBackWards) << name << " faces the sea";
            EXPECT_EQ(rotSide, 1) << name << " dives head first toward the sea";
        }
        EXPECT_EQ(rotSide == -1, isReserve) << name;
    }
}

TEST_F(CatalogDataTest, CoinBonusIsShownAsTheIntendedPercent) {
    for (const auto& row : tucks) {
        const int id = row["id"].get<int>();
        const double bonus = row["coinBonusTuck"].get<double>();
        EXPECT_GE(bonus, 1.0) << "id " << id;
        EXPECT_LE(bonus, 1.5) << "id " << id;
        // The card computes the percent in single precision and truncates: 1.3 would show 29, 1.05 would show 4.
        const int shown = MultiLanguage::CoinBonusPercent(static_cast<float>(bonus));
        EXPECT_EQ(shown, static_cast<int>(std::lround((bonus - 1.0) * 100.0))) << "id " << id << " bonus " << bonus;
    }
    for (int id : {0, 11, 12}) {
        EXPECT_EQ(tucks[static_cast<std::size_t>(id)]["coinBonusTuck"].get<double>(), 1.0) << "id " << id;
    }
}

TEST_F(CatalogDataTest, AtLeastFiveMapsIncludingTheFirstArePlayableByTwo) {
    int twoPlayerMaps = 0;
    for (const auto& row : maps) {
        const int is2p = row["is2p"].get<int>();
        EXPECT_TRUE(is2p == 0 || is2p == 1) << row.dump();
        twoPlayerMaps += is2p == 1 ? 1 : 0;
    }
    EXPECT_GE(twoPlayerMaps, 5);
    EXPECT_EQ(maps[0]["is2p"].get<int>(), 1);
}

}  // namespace
