#include "game/core/game_mode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/board/cameras_control.h"
#include "game/board/environment.h"
#include "game/core/f_user.h"
#include "game/core/game_mode_fixture.h"
#include "game/core/game_state.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using gamemodetest::Calls;
using gamemodetest::GameModeBoardTest;
using ZarnPlugin::Item;

// ---- Completion ----

class GameModeCompletionTest : public GameModeBoardTest {
protected:
    void SetUp() override {
        GameModeBoardTest::SetUp();
        // An empty builder will do for "Main": the tests look only at whether its load is pending,
        // not at what it would hold.
        engine::SceneManager::RegisterScene("Main", [] {});
    }
    // What a save during the level left behind.
    static void StoreLevelRecords() {
        // Only the presence of the keys matters, so the value can be anything. Without them a
        // later check that they are gone would pass even if nothing had been deleted.
        PlayerPrefs::SetString("FSaveMap_cr", "x");
        PlayerPrefs::SetString("FGameState_cr", "x");
    }
    // Replaces the whole reward list. It reaches through Env to the level data, so call it after
    // Board().
    void Reward(std::vector<Item> rewards) { gm->Env->LData->CompletionReward = std::move(rewards); }
};

// With no reward to show and no camera set, one call does everything: play stops, the level
// records go, boosts are saved before bonuses hear of the end, and the reload is requested.
TEST_F(GameModeCompletionTest, AnEmptyRewardCompletesAndLeavesAtOnce) {
    boosts = Part<gamemodetest::Boosts>("Boosts");
    bonuses = Part<gamemodetest::Bonuses>("Bonuses");
    StartWithoutBoard();
    Board();
    StoreLevelRecords();
    calls.clear();
    gm->SetCameraFinalAnimation();
    EXPECT_FALSE(gm->GState->bRunnnig);
    EXPECT_FALSE(PlayerPrefs::HasKey("FSaveMap_cr"));
    EXPECT_FALSE(PlayerPrefs::HasKey("FGameState_cr"));
    EXPECT_EQ(calls, (Calls{"boosts.Save", "bonuses.OnLevelComplete"}));
    EXPECT_TRUE(engine::SceneManager::LoadPending());
}

// The level waits only if all three hold: a gacha exists, it knows the box, and someone listens
// for the opening. If one is lacking, no panel could ever call EndPlay(), so the level has to
// leave by itself.
TEST_F(GameModeCompletionTest, ALootBoxRewardLeavesItToThePanelOnlyWhenAPanelOpens) {
    struct Case {
        const char* name;
        bool bGacha, bKnownBox, bHudListens, bWaitsForPanel;
    };
    const Case cases[] = {
        {"no gacha", false, false, true, false},
        {"a box the gacha does not know", true, false, true, false},
        {"a box opened with nobody to show it", true, true, false, false},
        {"a box opened and shown", true, true, true, true},
    };
    for (const Case& c : cases) {
        // A completed level leaves a stopped game mode and perhaps a pending load, so each case
        // starts from a new root and a reset scene manager, with "Main" registered again.
        engine::DestroyImmediate(root);
        engine::SceneManager::Reset();
        engine::SceneManager::RegisterScene("Main", [] {});
        root = GameObject::Create("GameMode");
        gm = root->AddComponent<Tolvar::GameMode>();
        calls.clear();
        if (c.bGacha) {
            gacha = Part<gamemodetest::Gacha>("Gacha");
            if (c.bKnownBox) gacha->Boxes["RARE"] = {Item("Resource", "ELIXIR", 30)};
        }
        int panels = 0;
        if (c.bHudListens) gm->EventOnGachaBoxOpen.Add([&](const std::string&, const std::vector<Item>&) { ++panels; });
        StartWithoutBoard();
        Board();
        StoreLevelRecords();
        Reward({Item("Resource", "HARD", 5), Item("LootBox", "RARE", 1)});
        gm->SetCameraFinalAnimation();
        EXPECT_FALSE(gm->GState->bRunnnig) << c.name;
        // The plain reward beside the box is granted in all four cases, whatever becomes of the
        // box.
        EXPECT_TRUE(gm->GState->Items->Has("Resource", "HARD", 5)) << c.name;
        EXPECT_EQ(engine::SceneManager::LoadPending(), !c.bWaitsForPanel) << c.name;
        if (c.bWaitsForPanel) {
            EXPECT_EQ(panels, 1) << c.name;
            gm->EndPlay();  // the loot-box panel, closed
            EXPECT_TRUE(engine::SceneManager::LoadPending()) << c.name;
        }
    }
}

// Calls every step of the completion by hand after it has been triggered twice. The log must still
// hold each step once, in order: the instance hears of the completion, boosts are saved, then the
// instance hears of the end. A repeated completion would also push the level index past 1.
TEST_F(GameModeCompletionTest, TheChainRunsOnceHoweverOftenItIsTriggered) {
    boosts = Part<gamemodetest::Boosts>("Boosts");
    auto* gi = MakeGameInstance();
    auto* cam = GameObject::Create("CamerasControl", root)->AddComponent<Tolvar::CamerasControl>();
    gm->CamerasControl = cam;  // as the scene data sets it
    StartWithoutBoard();
    Board();
    Reward({Item("Resource", "HARD", 5)});
    calls.clear();
    gm->SetCameraFinalAnimation();
    gm->SetCameraFinalAnimation();
    cam->OnAnimationComplete();  // the flight's end, late
    gm->CollectCompletionReward();
    gm->LevelComplete();
    gm->EndPlay();
    EXPECT_EQ(calls, (Calls{"gi.GameMode_LevelComplete", "boosts.Save", "gi.GameMode_EndPlay"}));
    EXPECT_EQ(gi->User->CurrentLevelIndex, 1);
}

// FUser::Load() reads the stored record, not the user in memory, and no focus is lost here, so
// completion itself must have written it. Index 2 becomes 3, and the reward joins the 3 ELIXIR the
// user already had.
TEST_F(GameModeCompletionTest, CompletingWritesTheAdvancedUserRecordAtOnce) {
    auto* gi = MakeGameInstance();
    gi->User->CurrentLevelIndex = 2;
    gi->User->Items->Add(Item("Resource", "ELIXIR", 3), true);
    StartWithoutBoard();
    Board();
    StoreLevelRecords();
    Reward({Item("Resource", "HARD", 5), Item("Card", "Profit_Mine_1", 2)});
    gm->SetCameraFinalAnimation();
    const auto stored = Tolvar::FUser::Load();
    EXPECT_EQ(stored->CurrentLevelIndex, 3);
    ASSERT_TRUE(stored->Items);
    EXPECT_TRUE(stored->Items->Has("Resource", "ELIXIR", 3));
    EXPECT_TRUE(stored->Items->Has("Resource", "HARD", 5));
    EXPECT_TRUE(stored->Items->Has("Card", "Profit_Mine_1", 2));
    EXPECT_FALSE(PlayerPrefs::HasKey("FSaveMap_cr"));
    EXPECT_FALSE(PlayerPrefs::HasKey("FGameState_cr"));
}

TEST_F(GameModeCompletionTest, WithoutAGameInstanceTheSceneReloadsBehindTheOverlay) {
    auto* overlay = GameObject::Create("Overlay")->AddComponent<gamemodetest::Overlay>();
    overlay->Log = &calls;
    overlay->gameObject().SetActive(false);  // found even while hidden
    StartWithoutBoard();
    Board();
    gm->SetCameraFinalAnimation();
    EXPECT_EQ(calls, Calls{"overlay.Show"});
    // Showing the overlay does not start the load; the callback handed to Show() does. A reload
    // requested earlier would swap the scene before it is covered.
    EXPECT_FALSE(engine::SceneManager::LoadPending());
    ASSERT_TRUE(overlay->PendingShow);
    overlay->PendingShow();
    EXPECT_TRUE(engine::SceneManager::LoadPending());
}

TEST_F(GameModeCompletionTest, ACardRewardAlsoOpensTheNewCardPanel) {
    hud = Part<gamemodetest::HUD>("UI");
    StartWithoutBoard();
    Board();
    Reward({Item("Card", "Profit_Mine_1", 1), Item("Resource", "HARD", 1)});
    calls.clear();
    gm->SetCameraFinalAnimation();
    // The whole log is compared, so this also shows that the HARD reward brings up no panel of its
    // own.
    EXPECT_EQ(calls, Calls{"ui.ShowNewCardPanel Profit_Mine_1"});
}

}  // namespace
