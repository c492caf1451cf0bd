/*
 * Creates the configuration bundle by its address and checks what arrives. One test registers the
 * bundle first, then looks at the holder, its place in the hierarchy, a sample of authored values
 * and its disappearance with the parent. The other skips the registration and expects a null
 * result, no holder and one logged error. Both use one helper that turns the asynchronous request
 * into a plain return value.
 */
#include "game/content/config_bundle.h"

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "framework/gacha/gacha_config_so.h"
#include "game/core/bonuses_config_so.h"
#include "game/core/configs.h"
#include "game/core/general_config_so.h"
#include "game/core/obstacles_so.h"
#include "game/core/shop_settings_so.h"
#include "game/core/unit_obstacle_interaction_so.h"
#include "game/core/units_config_so.h"
#include "game/progression/all_boosts_so.h"
#include "game/progression/all_cards_config_so.h"
#include "game/progression/slot_machine_config_so.h"
#include "support/engine_fixture.h"

namespace {

using Tolvar::Configs;

class ConfigBundleTest : public testsupport::EngineTest {
protected:
    // The callback writes to locals of this function, so it has to run within the two frames given
    // here. The separate done flag tells a callback that brought null from one that never came.
    // The check is an EXPECT because an ASSERT can't be used in a function that returns a value.
    engine::GameObject* InstantiateBundle(engine::Transform* parent = nullptr) {
        engine::GameObject* made = nullptr;
        bool done = false;
        engine::Assets::InstantiateAsync(Tolvar::ConfigBundleAddress, parent, [&](engine::GameObject* go) {
            made = go;
            done = true;
        });
        Frame();
        Frame();
        EXPECT_TRUE(done);
        return made;
    }
};

TEST_F(ConfigBundleTest, TheBundleAddressMakesTheHolderWithItsAssetsLoaded) {
    // Registration has to come before the request; without it the same address yields null, as the
    // second test shows.
    Tolvar::RegisterConfigBundle();
    auto* gameMode = engine::GameObject::Create("GameMode");
    engine::GameObject* bundle = InstantiateBundle(&gameMode->transform());
    ASSERT_TRUE(bundle);
    auto* configs = bundle->GetComponent<Configs>();
    ASSERT_TRUE(configs);
    ASSERT_TRUE(Configs::Exist());
    EXPECT_EQ(&Configs::I(), configs);
    EXPECT_EQ(bundle->transform().parent(), &gameMode->transform());

    // These are fatal checks because the lines below read through the pointers.
    ASSERT_TRUE(configs->General && configs->UOInteraction && configs->Units && configs->Obstacles &&
                configs->ShopSettings && configs->Bonuses);
    // Authored values, not the defaults.
    EXPECT_EQ(configs->Units->MaxUnitsOnScene, 12);
    EXPECT_EQ(configs->Obstacles->BaseProfit_SOFT, 15);
    EXPECT_FALSE(configs->ShopSettings->ShopItems.empty());
    EXPECT_EQ(configs->Bonuses->GiftTimespan, 600.f);
    EXPECT_TRUE(configs->AllLevels && configs->AllBuildings && configs->MineUnlockRewards);
    ASSERT_TRUE(configs->GachaData && configs->Bonuses->GiftContent);
    EXPECT_TRUE(configs->GachaData->GetMultiBox("COMMON"));
    EXPECT_TRUE(configs->Bonuses->GiftContent->Get("DEFAULT"));  // its table is built at load too
    ASSERT_TRUE(configs->AllCards && configs->SlotMachineConfig && configs->BoostsConfig);
    EXPECT_TRUE(configs->AllCards->Get("Profit_Mine_1_COMMON"));
    EXPECT_FALSE(configs->SlotMachineConfig->Weights.empty());
    EXPECT_TRUE(configs->BoostsConfig->Get("Profit_AllMining_Boost"));
    // A configuration can be present and still have logged an error while loading, which the
    // pointer checks would not show.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);

    // The holder lives with the level: gone with its parent.
    engine::DestroyImmediate(gameMode);
    // DestroyImmediate takes effect at once, so no frame is needed before the holder is looked
    // for.
    EXPECT_FALSE(Configs::Exist());
}

TEST_F(ConfigBundleTest, AnUnregisteredBundleFailsWithoutAHolder) {
    // The helper still expects its callback, so a failed request must report back with null and
    // not stay silent.
    EXPECT_EQ(InstantiateBundle(), nullptr);
    EXPECT_FALSE(Configs::Exist());
    EXPECT_EQ(log->Count(engine::LogLevel::Error, Tolvar::ConfigBundleAddress), 1);
}

}  // namespace
