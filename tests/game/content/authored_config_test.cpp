// The configuration files under data/config/: each reads cleanly, names only fields its asset
// has, and refers only to ids that exist.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/assets/assets.h"
#include "framework/json/json.h"
#include "framework/numbers/big_num.h"
#include "game/core/bonuses_config_so.h"
#include "game/core/config_asset.h"
#include "game/core/general_config_so.h"
#include "game/core/obstacles_so.h"
#include "game/core/shop_settings_so.h"
#include "game/core/unit_obstacle_interaction_so.h"
#include "game/core/units_config_so.h"
#include "support/engine_fixture.h"

namespace {

using Tolvar::LoadConfigAsset;

// A misspelt key would be skipped silently and leave a default in the game.
template <class T>
void ExpectOnlyKnownKeys(const std::string& relative, std::set<std::string> alsoAllowed = {}) {
    const auto path = engine::Assets::ResolveData(relative);
    // A failed ASSERT leaves this helper but not the test that called it, so the remaining files
    // are still checked.
    ASSERT_TRUE(path) << relative;
    std::string text;
    ASSERT_TRUE(ZarnPlugin::ReadTextFile(*path, text)) << relative;
    ZarnPlugin::Json::JsonValue json;
    std::string error;
    ASSERT_TRUE(ZarnPlugin::Json::ParseJson(text, json, &error)) << relative << ": " << error;
    std::set<std::string> known = std::move(alsoAllowed);
    // The type tag selects T's field descriptors without building a T, and the fold adds each
    // descriptor's name to the allowed set.
    std::apply([&](const auto&... field) { (known.insert(std::string(field.name)), ...); },
               ZarnJsonFields(std::type_identity<T>{}));
    // Only the top-level keys of the file are compared. EXPECT rather than ASSERT lets one run
    // list every unknown key.
    for (const auto& member : json.members) EXPECT_TRUE(known.contains(member.name)) << relative << ": " << member.name;
}

// Adds nothing to the engine fixture; it gives these tests their suite name, and the log they read
// comes from the base.
class AuthoredConfigTest : public testsupport::EngineTest {};

// Checks each file twice: once through the typed loader, whose complaints land in the log, and
// once as raw JSON, where a key that matches no field can still be seen.
TEST_F(AuthoredConfigTest, EveryFileReadsWithoutErrorsAndNamesOnlyKnownFields) {
    const auto general = LoadConfigAsset<Tolvar::GeneralConfigSO>("config/general.json");
    const auto units = LoadConfigAsset<Tolvar::UnitsConfigSO>("config/units.json");
    const auto interaction = LoadConfigAsset<Tolvar::UnitObstacleInteractionSO>("config/unit_obstacle_interaction.json");
    const auto shop = LoadConfigAsset<Tolvar::ShopSettingsSO>("config/shop.json");
    const auto obstacles = LoadConfigAsset<Tolvar::ObstaclesSO>("config/obstacles.json");
    const auto bonuses = LoadConfigAsset<Tolvar::BonusesConfigSO>("config/bonuses.json");
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    // Turns each remaining log entry into a failure carrying its own text, so the report shows
    // what was wrong and not just a count.
    for (const auto& entry : log->Entries()) ADD_FAILURE() << entry.message;

    ExpectOnlyKnownKeys<Tolvar::GeneralConfigSO>("config/general.json");
    ExpectOnlyKnownKeys<Tolvar::UnitsConfigSO>("config/units.json");
    ExpectOnlyKnownKeys<Tolvar::UnitObstacleInteractionSO>("config/unit_obstacle_interaction.json");
    ExpectOnlyKnownKeys<Tolvar::ShopSettingsSO>("config/shop.json");
    ExpectOnlyKnownKeys<Tolvar::ObstaclesSO>("config/obstacles.json");
    ExpectOnlyKnownKeys<Tolvar::BonusesConfigSO>("config/bonuses.json");
}

// Guards the lower bounds of the economy. A zero here would still load cleanly, so the reading
// test would not notice it.
TEST_F(AuthoredConfigTest, TheEconomyPaysSomethingForEveryKindOfWork) {
    const auto units = LoadConfigAsset<Tolvar::UnitsConfigSO>("config/units.json");
    const auto interaction = LoadConfigAsset<Tolvar::UnitObstacleInteractionSO>("config/unit_obstacle_interaction.json");
    const auto obstacles = LoadConfigAsset<Tolvar::ObstaclesSO>("config/obstacles.json");
    const auto bonuses = LoadConfigAsset<Tolvar::BonusesConfigSO>("config/bonuses.json");
    EXPECT_GT(units->BaseUnitCost, 0);
    EXPECT_GT(units->MaxUnitsOnScene, 1);  // room to merge
    EXPECT_GT(interaction->BaseObstacleClearTimeInSec, 1.f);
    EXPECT_GT(interaction->UnitClearObstaclebaseMF, 1.f);
    EXPECT_GT(interaction->BombPowCoef, 0.f);
    // Base profits are whole numbers and the coefficients below are fractions; both must be above
    // zero, or that kind of obstacle could end up paying nothing.
    for (int base : {obstacles->BaseProfit_SOFT, obstacles->BaseProfit_HARD, obstacles->BaseProfit_ELIXIR}) EXPECT_GT(base, 0);
    for (float coef : {obstacles->HARDCoef, obstacles->ELIXIRCoef, obstacles->BOXCoef, obstacles->TIMECoef}) EXPECT_GT(coef, 0.f);
    // Clearing the first obstacle pays for the first unit.
    EXPECT_GE(obstacles->GetSOFTProfitForClearing(1, 1).Amount, units->GetUnitCost(0).Amount);
    EXPECT_GT(bonuses->UnitTimespan, 0.f);
    EXPECT_GT(bonuses->GiftTimespan, 0.f);
    EXPECT_GT(bonuses->GiftsLimit, 0);
}

TEST_F(AuthoredConfigTest, ShopRowsSellKnownThingsForCurrencyThePlayerEarns) {
    const auto shop = LoadConfigAsset<Tolvar::ShopSettingsSO>("config/shop.json");
    // Without this an empty shop would pass, since the loop below would check no rows.
    ASSERT_FALSE(shop->ShopItems.empty());
    EXPECT_GT(shop->ElixirInHardCoeff, 0);
    const std::set<std::string> boxes{"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY", "MYSTERY"};
    const std::set<std::string> resources{"HARD", "ELIXIR", "TIME"};
    std::set<std::string> rowIds;
    for (const auto& row : shop->ShopItems) {
        // insert reports false in second when the id is already in the set, which is how a
        // repeated row is caught.
        EXPECT_TRUE(rowIds.insert(row.UID).second) << "duplicate row " << row.UID;
        const auto& offer = row.ItemWithPrice;
        // Must be an ASSERT: the lines below dereference both pointers. It ends the test at the
        // first incomplete row.
        ASSERT_TRUE(offer.Data && offer.Cost) << row.UID;
        EXPECT_GT(offer.Data->Amount, 0) << row.UID;
        // The type decides which id set applies: a LootBox named RARE passes, while a Resource
        // named RARE fails, as does a row of any third type.
        if (offer.Data->Type == "LootBox") EXPECT_TRUE(boxes.contains(offer.Data->UID)) << row.UID;
        else EXPECT_TRUE(offer.Data->Type == "Resource" && resources.contains(offer.Data->UID)) << row.UID;
        EXPECT_EQ(offer.Cost->Type, "Resource") << row.UID;
        // TIME can be sold but is not accepted as a price.
        EXPECT_TRUE(offer.Cost->UID == "HARD" || offer.Cost->UID == "ELIXIR") << row.UID;
        // A row may trade HARD for ELIXIR or the reverse, but never a currency for itself.
        EXPECT_NE(offer.Cost->UID, offer.Data->UID) << row.UID;
        EXPECT_GT(offer.Cost->Amount, 0) << row.UID;
    }
}

TEST_F(AuthoredConfigTest, ObstacleBoxesStayWithinTheBoxRanks) {
    const auto obstacles = LoadConfigAsset<Tolvar::ObstaclesSO>("config/obstacles.json");
    std::set<std::string> given;
    // Samples 61 levels, 0 to 60, and collects the box id each one gives.
    for (int level = 0; level <= 60; ++level)
        given.insert(obstacles->GetItemProfitForClearing(Tolvar::EObstacleType::BOX, level, 1).UID);
    // Comparing whole sets checks both directions: each of the three ranks must turn up at least
    // once, and a higher rank such as EPIC at any sampled level fails the test.
    EXPECT_EQ(given, (std::set<std::string>{"COMMON", "UNCOMMON", "RARE"}));
}

}  // namespace
