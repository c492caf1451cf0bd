/*
 * Tables of inputs and expected results for the text helpers of ExtensionMethods, and the validity
 * check of a GameState. The helpers depend on their arguments alone, so each row stands by itself
 * and the tables concentrate on the borders where unit, suffix or name changes.
 */
#include "game/core/extension_methods.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/game_state.h"

namespace {

namespace EM = Tolvar::ExtensionMethods;

TEST(GetBigNumWithPrefix, FormatsByMagnitude) {
    const std::string digits69(69, '9');
    // Two decimals are cut, not rounded: 123456 gives 123.45 and 999999 stays below 1 M. Numbers
    // under a thousand keep the space before an empty suffix. The named suffixes end with 69
    // digits; one digit more gives the fallback.
    const std::pair<std::string, std::string> cases[] = {
        {"", "-1"},
        {"5", "5 "},
        {"999", "999 "},
        {"1000", "1.00 K"},
        {"1234", "1.23 K"},
        {"123456", "123.45 K"},
        {"999999", "999.99 K"},
        {"1234567", "1.23 M"},
        {"1000000000", "1.00 B"},
        {digits69, "999.99 AR"},
        {"1" + std::string(69, '0'), "1.00  o_O"},
        {"-1234", "-1.23 K"},
        {"-5", "-5 "},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(EM::GetBigNumWithPrefix(in), out) << in;
}

TEST(GetRemainedTime, PicksTheUnitByThreshold) {
    // Limits belong to the smaller unit: 60 is still seconds, 3600 minutes, 86400 hours. From 5.5
    // up, seconds go to the nearest ten. Halves go to the even neighbour: 25 gives 20 but 35 gives
    // 40, and both 90 and 150 seconds give 2m.
    const std::pair<float, const char*> cases[] = {
        {3, "3s"},     {5.5f, "10s"},     {25, "20s"},        {35, "40s"},      {60, "60s"},
        {90, "2m"},    {150, "2m"},       {3600, "60m"},      {5400, "1h 30m"}, {86400, "24h 0m"},
        {90000, "1d 1h"}, {129600, "1d 12h"}, {2.5f, "2s"},   {-3, "-3s"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(EM::GetRemainedTime(in), out) << in;
}

TEST(BoxType, NamesRanksAndClampsTheEnds) {
    const std::pair<int, const char*> cases[] = {{-1, "COMMON"}, {0, "COMMON"}, {1, "UNCOMMON"}, {2, "RARE"},
                                                 {3, "EPIC"},    {4, "LEGENDARY"}, {5, "MYSTERY"}, {9, "MYSTERY"}};
    for (const auto& [in, out] : cases) EXPECT_STREQ(EM::BoxType(in), out) << in;
}

TEST(IsValid, AGameStateNeedsBothStores) {
    // The cast gives the null a type, which selects the pointer overload.
    EXPECT_FALSE(EM::IsValid(static_cast<const Tolvar::GameState*>(nullptr)));
    auto state = std::make_shared<Tolvar::GameState>();
    state->New(0);
    EXPECT_TRUE(EM::IsValid(state));
    // Dropping one store is enough to make the state invalid, though the object itself still
    // exists.
    state->BNums.reset();
    EXPECT_FALSE(EM::IsValid(state));
}

}  // namespace
