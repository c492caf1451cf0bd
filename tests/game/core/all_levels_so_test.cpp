/*
 * Tests how a level is found by index: from the authored table while the index lies inside it,
 * otherwise generated from a randomly drawn prototype. A hand-built prototype with seven mines,
 * three gateways and a level gate feeds the generator tests, which compare levels, obstacle steps
 * and requirement texts with worked values. The lookup tests then work on a small loaded table,
 * and the last one reads the settings from JSON. The random generator is shared state, so tests
 * that depend on many draws seed it first.
 */
#include "game/core/all_levels_so.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/random.h"
#include "framework/json/json.h"

namespace {

using Tolvar::AllLevelsSO;
using Tolvar::FLevelEnvironment;
using Tolvar::GridObject;
using ZarnPlugin::ToJson;
using FLevelObject = FLevelEnvironment::FLevelObject;
using Texts = std::vector<std::string>;

// Leaving data out gives an object with no AdditionalData at all, which is different from an empty
// list. The generator has to cope with both a missing list and a short one.
FLevelObject Building(const char* uid, int level, std::optional<Texts> data = std::nullopt) {
    FLevelObject object;
    object.UID = uid;
    object.Type = GridObject::EType::BUILDING;
    object.Index = 0;
    object.Level = level;
    object.Size = {2, 2};
    object.AdditionalData = std::move(data);
    return object;
}

// Seven mines (the seventh starts the index cycle again) with every shape of AdditionalData,
// gateways and a level gate between them, and things that only look like a mine.
std::shared_ptr<FLevelEnvironment> MakePrototype() {
    auto proto = std::make_shared<FLevelEnvironment>();
    proto->GridSize = {7, 20};
    proto->GridCellSize = 1;
    // The grid has 20 rows and obstacles start at row 4, which leaves the 16 rows that the
    // expected step is divided by.
    proto->ObstacleStartY = 4;
    // 42 and the step of 4.2 appear nowhere in the expected results, so a value merely copied from
    // the prototype would show up.
    proto->ObstacleBaseLevel = 42;
    proto->ObstacleDiffStep = 4.2f;
    proto->InitialSoftAmount = "1000";
    proto->InitialItems = std::make_shared<std::vector<ZarnPlugin::Item>>();
    proto->CompletionReward = {ZarnPlugin::Item("LootBox", "RARE", 1)};
    FLevelObject obstacleNamedMine = Building("Mine", 5);
    obstacleNamedMine.Type = GridObject::EType::OBSTACLE;
    // The order matters to the tests: mines are numbered as they appear, gateways likewise, and
    // the obstacle must stay at position 5. Building levels are 9, apart from the Forge, so a
    // level the generator failed to set stands out.
    proto->Objects = {
        Building("Forge", 3, Texts{"UNLOCKED", "False", ""}),
        Building("Mine", 9, Texts{"LOCKED", "False", "COMMON,1", "0.5", "extra"}),
        Building("Mine", 9),
        Building("Gateway", 9, Texts{"LOCKED", "False", ""}),
        Building("Mine", 9, Texts{"LOCKED"}),
        obstacleNamedMine,
        Building("Mine", 9, Texts{"LOCKED", "False", "COMMON,1"}),
        Building("Gateway", 9),
        Building("Mine", 9, Texts{"LOCKED", "False", ""}),
        Building("Mine", 9, Texts{"LOCKED", "False", ""}),
        Building("Gateway", 9),
        Building("Mine", 9, Texts{"LOCKED", "False", ""}),
        Building("LevelGate", 9, Texts{"LOCKED", "False", ""}),
    };
    return proto;
}

// The pointers lead into level.Objects, so they hold only while that level lives and its list is
// not changed. Order in the list is kept, which the numbering checks rely on.
std::vector<const FLevelObject*> WithUID(const FLevelEnvironment& level, const std::string& uid) {
    std::vector<const FLevelObject*> found;
    for (const FLevelObject& object : level.Objects)
        if (object.UID == uid && object.Type == GridObject::EType::BUILDING) found.push_back(&object);
    return found;
}

// One worked row. stepNumerator is the obstacle step before its division by 16, and common and
// uncommon are the numbers that follow the comma in a mine's requirement.
struct Expected {
    int index;
    int gate;
    int baseLevel;
    float stepNumerator;
    std::vector<int> mineLevels;  // k = 1..6
    std::vector<int> gatewayLevels;
    int common, uncommon;
};

TEST(AllLevelsSOGenerate, ReproducesTheWorkedExamples) {
    // Gateway levels fit gate level x 0.3 x position, rounded: gate 8 gives 2.4, 4.8 and 7.2, so
    // 2, 5 and 7. Mine levels fit 0.1 x gate x k in the same way, with 0.8, 1.6, 2.4, 3.2, 4.0 and
    // 4.8 becoming 1, 2, 2, 3, 4 and 5. Gate 3 shows the tie at k = 5, where 1.5 becomes 2.
    const Expected table[] = {
        {0, 1, 1, 0.f, {0, 0, 0, 0, 0, 1}, {0, 1, 1}, 1, 1},
        {1, 1, 1, 0.f, {0, 0, 0, 0, 0, 1}, {0, 1, 1}, 2, 2},
        {10, 3, 3, -2.f, {0, 1, 1, 1, 2, 2}, {1, 2, 3}, 4, 3},  // R(0.5) is 0, R(1.5) is 2
        {100, 8, 10, -4.f, {1, 2, 2, 3, 4, 5}, {2, 5, 7}, 13, 7},
    };
    const AllLevelsSO so;
    const auto proto = MakePrototype();
    // A text copy of the whole prototype reveals a change in any field that is written out, also
    // in nested objects.
    const std::string protoBefore = ToJson(*proto);
    engine::Random::InitState(7);
    for (const Expected& e : table) {
        SCOPED_TRACE("level index " + std::to_string(e.index));
        EXPECT_EQ(so.GetLevelGateLevel(e.index), e.gate);
        const auto level = so.GenerateLevel(proto.get(), e.index);
        ASSERT_TRUE(level);
        EXPECT_NE(level, proto);
        EXPECT_EQ(level->Index, e.index);
        EXPECT_EQ(level->ObstacleBaseLevel, e.baseLevel);
        // Exact comparison works because a small whole number divided by 16 has an exact float
        // value: -4 / 16 is -0.25.
        EXPECT_EQ(level->ObstacleDiffStep, e.stepNumerator / 16.f);

        const auto mines = WithUID(*level, "Mine");
        ASSERT_EQ(mines.size(), 7u);
        for (std::size_t m = 0; m < mines.size(); ++m) {
            // m counts from 0 and k from 1 to 6, so m = 5 gives 6 and m = 6 gives 1.
            const int k = static_cast<int>(m % 6) + 1;  // the seventh mine is number 1 again
            EXPECT_EQ(mines[m]->Index, k) << "mine " << m;
            EXPECT_EQ(mines[m]->Level, e.mineLevels[static_cast<std::size_t>(k - 1)]) << "mine " << m;
            ASSERT_TRUE(mines[m]->AdditionalData.has_value());
            ASSERT_GE(mines[m]->AdditionalData->size(), 3u);
            // Which of the two kinds a mine asks for is random, so either is accepted, but the
            // number must fit the kind.
            const std::string& requirement = mines[m]->AdditionalData->at(2);
            EXPECT_TRUE(requirement == "COMMON," + std::to_string(e.common) ||
                        requirement == "UNCOMMON," + std::to_string(e.uncommon))
                << requirement;
        }
        const auto gateways = WithUID(*level, "Gateway");
        ASSERT_EQ(gateways.size(), 3u);
        for (std::size_t n = 0; n < gateways.size(); ++n) EXPECT_EQ(gateways[n]->Level, e.gatewayLevels[n]);
        EXPECT_EQ(WithUID(*level, "LevelGate").front()->Level, e.gate);

        // What the generator does not own is the prototype's.
        EXPECT_EQ(WithUID(*level, "Forge").front()->Level, 3);
        EXPECT_EQ(level->Objects[5].Level, 5) << "an obstacle called Mine is no mine";
        EXPECT_EQ(level->GridSize, proto->GridSize);
        EXPECT_EQ(level->InitialSoftAmount, "1000");
        // Both are shared pointers, so this compares addresses: the generated level shares the
        // prototype's item list and does not copy it.
        EXPECT_EQ(level->InitialItems, proto->InitialItems);
        EXPECT_EQ(ToJson(*proto), protoBefore) << "the prototype is never touched";
    }
}

TEST(AllLevelsSOGenerate, RequirementGoesThirdAndKeepsTheOtherTexts) {
    const AllLevelsSO so;
    // The temporary prototype is gone once this statement ends, so everything read below must be
    // kept alive by the generated level itself.
    const auto level = so.GenerateLevel(MakePrototype().get(), 100);
    ASSERT_TRUE(level);
    const auto mines = WithUID(*level, "Mine");
    const Texts& five = *mines[0]->AdditionalData;
    ASSERT_EQ(five.size(), 5u);
    EXPECT_EQ(five[0], "LOCKED");
    EXPECT_EQ(five[1], "False");
    EXPECT_EQ(five[3], "0.5");
    EXPECT_EQ(five[4], "extra");
    // A mine without a list gets one padded with empty texts, so that the requirement still lands
    // in third place.
    const Texts& none = *mines[1]->AdditionalData;
    ASSERT_EQ(none.size(), 3u);
    EXPECT_EQ(none[0], "");
    EXPECT_EQ(none[1], "");
    const Texts& one = *mines[2]->AdditionalData;
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one[0], "LOCKED");
    EXPECT_EQ(one[1], "");
    // This mine already had a requirement in third place. It is replaced and not added, so the
    // size stays 3.
    EXPECT_EQ(mines[3]->AdditionalData->size(), 3u);
}

TEST(AllLevelsSOGenerate, RequirementChanceSplitsCommonAndUncommon) {
    const auto proto = MakePrototype();
    engine::Random::InitState(11);
    // A roll at or below the chance asks for UNCOMMON. At 100 even the highest roll qualifies, at
    // 0 not even the lowest does. The numbers 13 and 7 are those of the worked row for index 100.
    const std::pair<int, std::set<std::string>> cases[] = {
        {0, {"COMMON,13"}},  // the roll is 1..100, always above 0
        {100, {"UNCOMMON,7"}},
        {50, {"COMMON,13", "UNCOMMON,7"}},
    };
    for (const auto& [chance, expected] : cases) {
        AllLevelsSO so;
        so.UncommonCardReqChance = chance;
        std::set<std::string> seen;
        // 60 levels with 7 mines each give 420 readings per chance, enough for both kinds to turn
        // up at 50.
        for (int draw = 0; draw < 60; ++draw) {
            const auto level = so.GenerateLevel(proto.get(), 100);
            for (const FLevelObject* mine : WithUID(*level, "Mine")) seen.insert(mine->AdditionalData->at(2));
        }
        EXPECT_EQ(seen, expected) << "chance " << chance;
    }
}

// The level keeps the index it was asked for, -25, while everything calculated from it matches the
// worked row for index 0.
TEST(AllLevelsSOGenerate, NegativeIndexCountsAsLevelZero) {
    const AllLevelsSO so;
    const auto level = so.GenerateLevel(MakePrototype().get(), -25);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Index, -25);
    EXPECT_EQ(so.GetLevelGateLevel(-25), 1);
    EXPECT_EQ(level->ObstacleBaseLevel, 1);
    EXPECT_EQ(level->ObstacleDiffStep, 0.f);
    for (const FLevelObject* mine : WithUID(*level, "Mine")) {
        const std::string& requirement = mine->AdditionalData->at(2);
        EXPECT_TRUE(requirement == "COMMON,1" || requirement == "UNCOMMON,1") << requirement;
    }
}

TEST(AllLevelsSOGenerate, NoPrototypeAndNoRowsAboveTheStartAreHarmless) {
    const AllLevelsSO so;
    EXPECT_FALSE(so.GenerateLevel(nullptr, 12));

    auto flat = MakePrototype();
    // Start row and height are now both 20, so the divisor for the step is 0. The step must still
    // come out finite, not infinite or NaN.
    flat->ObstacleStartY = flat->GridSize.y;
    const auto level = so.GenerateLevel(flat.get(), 100);
    ASSERT_TRUE(level);
    EXPECT_TRUE(std::isfinite(level->ObstacleDiffStep));
}

// Three authored levels cover indices 0 to 2, so 3 is the first index that has to be generated.
class AllLevelsSOGet : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            so.Levels.push_back(std::make_shared<FLevelEnvironment>());
            // A wrong index on purpose: it must be replaced by the position in the table before a
            // caller sees it.
            so.Levels.back()->Index = 77;
        }
        auto tall = MakePrototype();
        // The different height is the mark by which a generated level shows which prototype it
        // came from.
        tall->GridSize = {7, 30};
        so.ProcGeneratedLevels = {MakePrototype(), tall};
        // Called once both tables are filled, and before any Get, as after a real load.
        so.OnLoaded();
        engine::Random::InitState(3);
    }
    AllLevelsSO so;
};

TEST_F(AllLevelsSOGet, AuthoredLevelIsSharedAndKnowsItsIndex) {
    for (int i = 0; i < 3; ++i) {
        // Compares addresses, so callers receive the table's own level and a change to it would be
        // seen by the next caller.
        EXPECT_EQ(so.Get(i), so.Levels[static_cast<std::size_t>(i)]);
        EXPECT_EQ(so.Get(i)->Index, i);
    }
}

TEST_F(AllLevelsSOGet, BeyondTheTableEveryCallDrawsAFreshLevel) {
    std::set<int> heights;
    // Holding the last level keeps its memory in use, so a new level cannot get the same address
    // by chance and look like the old one.
    std::shared_ptr<FLevelEnvironment> previous;
    for (int call = 0; call < 40; ++call) {
        const auto level = so.Get(3);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->Index, 3);
        EXPECT_NE(level, previous);
        for (const auto& proto : so.ProcGeneratedLevels) EXPECT_NE(level, proto);
        heights.insert(level->GridSize.y);
        previous = level;
    }
    // With 40 draws from two prototypes, missing one of them would be very unlikely if both are
    // equally probable, and the fixed seed makes the result repeatable.
    EXPECT_EQ(heights, (std::set<int>{20, 30})) << "every prototype gets its turn";
    for (const auto& proto : so.ProcGeneratedLevels) EXPECT_EQ(proto->Index, 0) << "prototypes stay as authored";

    // An index below the table is generated as well and does not read outside the authored list.
    const auto negative = so.Get(-1);
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->Index, -1);
}

TEST_F(AllLevelsSOGet, NoPrototypeGivesNoLevel) {
    so.ProcGeneratedLevels.clear();
    EXPECT_FALSE(so.Get(3));
    // Authored levels do not depend on the prototypes, so index 2 still works with none left.
    EXPECT_TRUE(so.Get(2));
    // The list is no longer empty, but its only entry is null. Drawing it must give no level and
    // must not be followed.
    so.ProcGeneratedLevels = {nullptr};
    EXPECT_FALSE(so.Get(1000));
}

// The JSON names only MineCoef, so the other settings must keep the defaults listed at the end.
TEST(AllLevelsSOConfig, ReadsWithTheDocumentedDefaults) {
    AllLevelsSO so;
    std::string error;
    ASSERT_TRUE(ZarnPlugin::FromJson(R"({"Levels":[{"GridSize":{"x":7,"y":12}},null,{}],"MineCoef":0.2})", so, &error))
        << error;
    // The table has a null slot in the middle. OnLoaded must step over it and still number the
    // third level 2, by position and not by how many levels exist.
    so.OnLoaded();
    ASSERT_EQ(so.Levels.size(), 3u);
    EXPECT_EQ(so.Levels[0]->GridSize, engine::Vector2Int(7, 12));
    EXPECT_FALSE(so.Levels[1]);
    EXPECT_EQ(so.Levels[2]->Index, 2);
    EXPECT_FALSE(so.Get(1)) << "an empty slot in the table is no level";
    EXPECT_EQ(so.MineCoef, 0.2f);
    EXPECT_EQ(so.LeveGateCoef, 0.7f);
    EXPECT_EQ(so.GatewayCoef, 0.3f);
    EXPECT_EQ(so.CommonCardCoef, 1.5f);
    EXPECT_EQ(so.CommonCardAddCoef, 1);
    EXPECT_EQ(so.UncommonCardReqChance, 50);
    EXPECT_EQ(so.UncommonCardCoef, 0.5f);
    EXPECT_EQ(so.UncommonCardAddCoef, 1);
}

}  // namespace
