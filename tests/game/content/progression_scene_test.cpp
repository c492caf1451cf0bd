// The "Main" scene's progression parts: found by the game mode, started with the level, a boost
// granted in play multiplies the mines and is saved with the level, a card in the inventory is
// owned, and the free box fills in the user record.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/content/main_scene.h"
#include "game/content/main_scene_road.h"
#include "game/core/game_mode.h"
#include "game/core/game_mode_fixture.h"
#include "game/core/game_state.h"
#include "game/progression/boost_controller.h"
#include "game/progression/cards_controller.h"
#include "game/progression/slot_machine.h"
#include "game/progression/user_box_timer.h"
#include "game/progression/user_slot_machine.h"
#include "support/engine_fixture.h"

namespace {

using gamemodetest::Calls;
using Tolvar::GameMode;

// Runs the "Main" scene and inspects the progression parts through the game mode's references. The
// first test follows one session: parts present, a spin, a card granted, a boost granted, then the
// move to the background that saves it. The second puts a game instance in place before the scene
// runs, so the free box can be followed into the user record and the box timer. Run hides the base
// version so that both tests start the road with the same argument.
class ProgressionSceneTest : public roadtest::MainSceneRoad {
protected:
    GameMode* Run() { return MainSceneRoad::Run(false); }
};

TEST_F(ProgressionSceneTest, TheLevelStartsItsPartsAndABoostGrantedInPlayIsSavedWithTheLevel) {
    GameMode* mode = Run();
    ASSERT_TRUE(mode);
    EXPECT_FALSE(log->Contains("Unable to find CardsController"));
    EXPECT_FALSE(log->Contains("Unable to find BoostController"));
    EXPECT_FALSE(log->Contains("Unable to find UserSlotMachine"));
    // The cast gives null for a missing part as well as for one of another type, so both fail
    // here.
    EXPECT_TRUE(dynamic_cast<Tolvar::CardsController*>(mode->CController.Get()));
    auto* boosts = dynamic_cast<Tolvar::BoostController*>(mode->BSTController.Get());
    ASSERT_TRUE(boosts);
    EXPECT_TRUE(dynamic_cast<Tolvar::UserSlotMachine*>(mode->UserSM.Get()));
    EXPECT_TRUE(dynamic_cast<Tolvar::UserBoxTimer*>(mode->UserBoxTimer.Get()));
    ASSERT_TRUE(mode->GetSlotMachine());
    EXPECT_TRUE(mode->GetSlotMachine()->ProbabilityTable);
    EXPECT_TRUE(mode->GetSlotMachine()->Spin());

    // One copy is enough: the card must then be found by its uid and its coefficient must rise
    // above 1.
    mode->ItemDelta(ZarnPlugin::Item("Card", "Profit_Mine_1_COMMON", 1));
    auto* cards = dynamic_cast<Tolvar::CardsController*>(mode->CController.Get());
    ASSERT_TRUE(cards->GetCardByUID("Profit_Mine_1_COMMON"));
    EXPECT_GT(mode->GState->Coefs->GetCoef("Profit_Mine_1_COMMON"), 1.f);

    mode->AddBoostAllMining();
    // Lets game time pass before the coefficient is read and the active boost looked up.
    Advance(1.5);
    EXPECT_EQ(mode->GState->Coefs->GetCoef("Profit_AllMining_Boost"), 2.f);
    ASSERT_TRUE(boosts->ActiveBoosts->Get("Profit_AllMining_Boost"));
    // The key is looked for only after this call, since going to the background is the moment
    // under test for saving.
    engine::Application::EnterBackground();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("ActiveBoosts_cr"));
}

TEST_F(ProgressionSceneTest, TheFreeBoxOfTheSceneFillsInTheUserRecord) {
    auto* go = engine::GameObject::Create("GameInstance");
    // Created before Run and kept across scene loads, so the instance is still there when the
    // level starts.
    engine::DontDestroyOnLoad(go);
    auto* instance = go->AddComponent<gamemodetest::Instance>();
    GameMode* mode = Run();
    ASSERT_TRUE(mode);
    const auto& box = instance->User->FreeBox;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->State, ZarnPlugin::FLootBox::EState::OPENING);
    ASSERT_TRUE(box->OpenConditions);
    EXPECT_GT(box->OpenConditions->MaxAmount, 0);
    auto* timer = dynamic_cast<Tolvar::UserBoxTimer*>(mode->UserBoxTimer.Get());
    ASSERT_TRUE(timer);
    // The timer must work on the box of the user record, not on a separate one.
    EXPECT_EQ(timer->Box, box);
}

}  // namespace
