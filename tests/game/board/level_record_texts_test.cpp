/*
 * Pins the texts that level records use for object ids, building states, flags, progress and big
 * integers. Writers are checked for their exact output and parsers for what they accept, with an
 * empty optional meaning refusal. Parsers take the whole text or nothing, so stray spaces and
 * trailing characters are refused. Where a value is both written and read, the tests also check
 * that it comes back unchanged.
 */
#include "game/board/level_record_texts.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace {

using namespace Tolvar;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// TIME and the undefined value 42 both fall back to the soft obstacle, so the writer always yields
// an id that IsBoardObjectUID accepts. Pickup names are matched by exact case: "hard" gets the
// loot box, like any unknown item.
TEST(LevelRecordTexts, ObstaclesAndItemPickupsSaveUnderTheirKindsUID) {
    const std::pair<EObstacleType, const char*> obstacles[] = {
        {EObstacleType::SOFT, "Obstacle_SOFT"},   {EObstacleType::HARD, "Obstacle_HARD"},
        {EObstacleType::ELIXIR, "Obstacle_ELIXIR"}, {EObstacleType::BOX, "Obstacle_BOX"},
        {EObstacleType::EGG, "Obstacle_EGG"},     {EObstacleType::TIME, "Obstacle_SOFT"},
        {static_cast<EObstacleType>(42), "Obstacle_SOFT"},
    };
    for (auto [type, uid] : obstacles) {
        EXPECT_STREQ(GetObstacleUID(type), uid) << static_cast<int>(type);
        EXPECT_TRUE(IsBoardObjectUID(uid));
    }

    const std::pair<const char*, const char*> pickups[] = {
        {"HARD", "HardPickup"}, {"ELIXIR", "ElixirPickup"}, {"RARE", "LootBoxPickup"},
        {"hard", "LootBoxPickup"}, {"", "LootBoxPickup"},
    };
    for (auto [item, uid] : pickups) EXPECT_STREQ(GetItemPickupUID(item), uid) << item;
}

TEST(LevelRecordTexts, BuildingStateIsItsMemberName) {
    const std::pair<EBuildingState, const char*> states[] = {
        {EBuildingState::NONE, "NONE"},           {EBuildingState::LOCKED, "LOCKED"},
        {EBuildingState::UNLOCKED, "UNLOCKED"},   {EBuildingState::PRODUCTION, "PRODUCTION"},
        {EBuildingState::READY_TO_CLAIM, "READY_TO_CLAIM"},
    };
    for (auto [state, name] : states) {
        EXPECT_EQ(GetBuildingStateText(state), name);
        EXPECT_EQ(ParseBuildingStateText(name), state) << name;
    }
    // An undefined state is written as its number, but the parser takes member names only, so "9"
    // does not read back. Case and surrounding spaces count too.
    EXPECT_EQ(GetBuildingStateText(static_cast<EBuildingState>(9)), "9");
    for (const char* text : {"production", "3", "9", "", " LOCKED", "LOCKED ", "TBA"})
        EXPECT_FALSE(ParseBuildingStateText(text).has_value()) << '"' << text << '"';
}

// Writing gives one spelling while reading ignores case. Digits and words such as "yes" are not
// flags.
TEST(LevelRecordTexts, FlagIsTrueOrFalseInAnyCase) {
    EXPECT_STREQ(GetBoolText(true), "True");
    EXPECT_STREQ(GetBoolText(false), "False");
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"True", true},   {"true", true},   {"TRUE", true},  {"tRuE", true},    {"False", false},
        {"FALSE", false}, {"fAlSe", false}, {"1", {}},       {"0", {}},         {"yes", {}},
        {"", {}},         {"True ", {}},    {"Tru", {}},     {"Truee", {}},     {"False\n", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseBoolText(text), expected) << '"' << text << '"';
}

TEST(LevelRecordTexts, ProgressTextReadsBackToTheSameFloat) {
    for (float progress : {0.4f, 1.f, 1.f / 3.f, 0.123456789f, 1e-5f, 0.99999994f, 2.5f}) {
        const std::string text = GetProgressText(progress);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        const std::optional<float> back = ParseProgressText(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Compares the bytes, so even a difference in the last bit fails. The text stays as short
        // as that allows: 0.4f is not exactly 0.4, yet "0.4" reads back to the same float.
        EXPECT_EQ(std::memcmp(&*back, &progress, sizeof progress), 0) << text;
    }
    EXPECT_EQ(GetProgressText(0.4f), "0.4");
    EXPECT_EQ(GetProgressText(1.f), "1");
}

// "1e39" is a valid number but beyond the range of a float, so it is refused rather than turned
// into infinity. A comma is refused as a decimal separator.
TEST(LevelRecordTexts, ProgressReadingRefusesWhatIsNotAFiniteNumber) {
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"0.4", 0.4f}, {"1", 1.f},  {"-0.25", -0.25f}, {"1.5", 1.5f}, {"4e-1", 0.4f},
        {"", {}},      {"0,4", {}}, {"0.4x", {}},      {" 0.4", {}},  {"+0.4", {}},
        {"nan", {}},   {"inf", {}}, {"-inf", {}},      {"1e39", {}},  {".", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseProgressText(text), expected) << '"' << text << '"';

    // The limited reader clamps finite values to 0..1, so "1.5" gives 1 and "-0.2" gives 0. Text
    // that is no finite number is still refused, not clamped.
    const std::pair<const char*, std::optional<float>> limited[] = {
        {"0.4", 0.4f}, {"1.5", 1.f}, {"-0.2", 0.f}, {"1e30", 1.f}, {"0", 0.f}, {"nan", {}}, {"x", {}},
    };
    for (const auto& [text, expected] : limited) EXPECT_EQ(ParseProgressText01(text), expected) << '"' << text << '"';
}

// The larger value wins, and an entry exists only when it is above zero. NaN loses to a real
// number: NaN with 0.25 gives "0.25". A covering obstacle is then capped at 1, so 1.3 becomes "1"
// there but stays "1.3" for a plain one.
TEST(LevelRecordTexts, ObstacleProgressKeepsTheLargerOfRunningAndRestored) {
    struct Case {
        float running, restored;
        std::optional<std::string> plain, covering;
    };
    const Case cases[] = {
        {-1.f, 0.4f, "0.4", "0.4"},  // restored, not resumed yet: its saved work is not lost
        {0.6f, 0.4f, "0.6", "0.6"},
        {0.2f, 0.4f, "0.4", "0.4"},
        {0.5f, 0.f, "0.5", "0.5"},
        {1.3f, 0.f, "1.3", "1"},     // only a covering obstacle is capped
        {-1.f, 0.f, {}, {}},         // no work: no entry at all
        {0.f, 0.f, {}, {}},
        {-1.f, -1.f, {}, {}},
        {NaN, NaN, {}, {}},
        {NaN, 0.25f, "0.25", "0.25"},
        {Inf, 0.f, "inf", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetObstacleProgressEntry(c.running, c.restored), c.plain) << c.running << " / " << c.restored;
        EXPECT_EQ(GetCoveringObstacleProgressEntry(c.running, c.restored), c.covering)
            << c.running << " / " << c.restored;
    }
}

TEST(LevelRecordTexts, BigIntegerTextIsPlainDecimalDigits) {
    const std::pair<const char*, const char*> good[] = {
        {"0", "0"}, {"-5", "-5"}, {"007", "7"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"-98765432109876543210987654321", "-98765432109876543210987654321"},
    };
    for (auto [text, value] : good) {
        const std::optional<mpz_class> parsed = ParseBigIntegerText(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->get_str(), value);
    }
    // GMP's own string reader skips white space, so refusing " 5" takes a stricter check than its
    // result. Only ASCII digits with an optional leading minus pass; digits of other scripts do
    // not.
    for (const char* text : {"", "-", "--5", "+5", "1.0", "1e3", " 5", "5 ", "0x1F", "abc", "5-", "١٢"})
        EXPECT_FALSE(ParseBigIntegerText(text).has_value()) << '"' << text << '"';
}

}  // namespace

// Accepted are the bare name or a full suffix of width, x, height, underscore and number. The
// match covers the whole id, so an added path or space fails, and so does a four-digit width.
TEST(LevelRecordTexts, CellHolderVariantsAreBoardObjectsButLookalikesAreNot) {
    const std::pair<const char*, bool> cases[] = {
        {"CellHolder", true},          {"CellHolder_1x1_0", true},  {"CellHolder_2x2_12", true},
        {"CellHolder_", false},        {"CellHolder_1x1", false},   {"CellHolder_1x1_0/..", false},
        {"CellHolder_x1_0", false},    {"CellHolder_1x1_0 ", false}, {"../CellHolder_1x1_0", false},
        {"CellHolder_1234x1_0", false},
    };
    for (auto [uid, ok] : cases) EXPECT_EQ(IsBoardObjectUID(uid), ok) << uid;
}
