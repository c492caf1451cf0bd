// The persistent game instance: it outlives "Main", a later copy removes itself, what it saves
// and when, and what it does at the level's milestones.

#include "game/core/game_instance.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/prefs/player_prefs.h"
#include "framework/audio/audio.h"
#include "framework/items/item.h"
#include "framework/items/item_store.h"
#include "game/content/game_content.h"
#include "game/core/configs.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/core/general_config_so.h"
#include "startup_fixture.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using Tolvar::FUser;
using Tolvar::GameInstance;
using Tolvar::GameMode;
using ZarnPlugin::Item;

const char* const UserKeys[] = {"FUserItemsKey_cr", "FLevelIndex_cr", "FreeBox_cr"};

// The effects volume as the sound manager keeps it: what a player would hear.
float EffectsVolume() { return PlayerPrefs::GetFloat("SOUND_VOLUME", 1); }

class GameInstanceTest : public startup_test::StartupTest {
protected:
    GameInstance& Started() {
        OpenLoading();
        EXPECT_TRUE(RunUntilMain());
        return GameInstance::I();
    }
};

TEST_F(GameInstanceTest, OutlivesMainAndALaterCopyRemovesItself) {
    GameInstance& instance = Started();
    const auto id = instance.GetInstanceID();
    ASSERT_TRUE(instance.Usr && instance.Locale);
    EXPECT_FALSE(Loader());  // the loader went with its scene
    FUser* user = UserData();
    ASSERT_TRUE(user);
    // How a level finds it, and the user it hands out.
    EXPECT_EQ(engine::FindObjectOfType<Tolvar::IGameInstance>(true), &instance);
    EXPECT_EQ(instance.GetUserData().get(), user);

    OpenLoading();  // a second start-up scene brings a second instance
    Frame();
    EXPECT_EQ(log->Count(LogLevel::Error, "Two singletons at a time!"), 1);
    EXPECT_EQ(engine::FindObjectsOfType<GameInstance>().size(), 1u);
    EXPECT_EQ(GameInstance::I().GetInstanceID(), id);
    EXPECT_EQ(UserData(), user);  // the copy neither started nor replaced the user
    EXPECT_EQ(log->Count(LogLevel::Warning, "Create new user!"), 1);
}

TEST_F(GameInstanceTest, NothingIsWrittenBeforeTheUserIsLoaded) {
    OpenLoading();
    // Focus lost before the first frame: the loader has not run yet.
    EXPECT_EQ(GameInstance::I().GetUserData(), nullptr);
    engine::Application::SetFocus(false);
    for (const char* key : UserKeys) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    GameInstance::I().Save();
    for (const char* key : UserKeys) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;

    // Back, one frame (the user is made), focus lost again: the new user's defaults are written.
    engine::Application::SetFocus(true);
    Frame();
    ASSERT_TRUE(UserData());
    engine::Application::SetFocus(false);
    for (const char* key : UserKeys) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(PlayerPrefs::HasKey("FSaveMap_cr"));  // no level to save yet
    EXPECT_EQ(FUser::Load()->CurrentLevelIndex, 0);
}

TEST_F(GameInstanceTest, LosingFocusWritesTheUserRecord) {
    Started();
    FUser* user = UserData();
    ASSERT_TRUE(user);
    user->CurrentLevelIndex = 5;
    user->Items->Add(Item("Resource", "ELIXIR", 12), true);
    EXPECT_EQ(FUser::Load()->CurrentLevelIndex, 0);  // in memory only so far

    engine::Application::EnterBackground();
    auto stored = FUser::Load();
    ASSERT_TRUE(stored->IsValid());
    EXPECT_EQ(stored->CurrentLevelIndex, 5);
    ASSERT_TRUE(stored->Items->Get("Resource", "ELIXIR"));
    EXPECT_EQ(stored->Items->Get("Resource", "ELIXIR")->Amount, 12);

    // Coming back writes nothing.
    user->CurrentLevelIndex = 6;
    engine::Application::ReturnFromBackground();
    EXPECT_EQ(FUser::Load()->CurrentLevelIndex, 5);
}

struct Overlay : engine::Component, Tolvar::IUILoaderBetween {
    void Show(std::function<void()> OnFinish) override {
        ++shows;
        whenShown = std::move(OnFinish);
    }
    void Hide(std::function<void()> OnFinish) override {
        if (OnFinish) OnFinish();
    }
    int shows = 0;
    std::function<void()> whenShown;
};

// The level's side: a game mode under a game instance whose start-up has finished.
class LevelFlowTest : public GameInstanceTest {
protected:
    struct Calls {
        std::vector<std::int32_t> levelEnds;
        int reviews = 0;
    };

    void SetUp() override {
        GameInstanceTest::SetUp();
        instance = &Started();
        HookServices(*instance);
    }

    void HookServices(GameInstance& gi) {
        gi.Services.LevelEnd = [this](std::int32_t index) { calls.levelEnds.push_back(index); };
        gi.Services.AskUserForReview = [this] { ++calls.reviews; };
    }

    // One game mode at a time, as one "Main" at a time holds one. Its own start is held back:
    // these tests report its milestones by hand.
    GameMode& NewLevel() {
        auto* go = engine::GameObject::Create("GameMode");
        auto* gm = go->AddComponent<GameMode>();
        gm->SetEnabled(false);
        gm->GState = std::make_shared<Tolvar::GameState>();
        gm->GState->New(UserData()->CurrentLevelIndex);
        gm->GState->Items = std::make_shared<ZarnPlugin::ItemStore>();
        EXPECT_EQ(engine::FindObjectsOfType<GameMode>().size(), 1u);
        return *gm;
    }

    void SetRateUsLvl(std::int32_t level) {
        auto& configs = Tolvar::Configs::I();
        configs.General = std::make_shared<Tolvar::GeneralConfigSO>();
        configs.General->RateUsLvl = level;
    }

    // A whole level: ready, completed, ended; then the reloaded "Main".
    void PlayLevel() {
        GameMode& gm = NewLevel();
        instance->GameMode_Ready(&gm);
        instance->GameMode_LevelComplete(&gm);
        instance->GameMode_EndPlay(&gm);
        Frame();
    }

    GameInstance* instance = nullptr;
    Calls calls;
};

TEST_F(LevelFlowTest, ReadySubscribesUntilTheLevelCompletes) {
    GameMode& gm = NewLevel();
    instance->GameMode_Ready(&gm);
    EXPECT_EQ(gm.EventItemChange.Count(), 1u);
    EXPECT_EQ(gm.EventOnBigNumChange.Count(), 1u);
    instance->GameMode_LevelComplete(&gm);
    EXPECT_EQ(gm.EventItemChange.Count(), 0u);
    EXPECT_EQ(gm.EventOnBigNumChange.Count(), 0u);

    // An instance that goes while a level still holds its handlers takes them along.
    engine::DestroyImmediate(&gm.gameObject());
    GameMode& next = NewLevel();
    instance->GameMode_Ready(&next);
    engine::DestroyImmediate(&instance->gameObject());
    EXPECT_EQ(next.EventItemChange.Count(), 0u);
    EXPECT_EQ(next.EventOnBigNumChange.Count(), 0u);
}

TEST_F(LevelFlowTest, CompletingCarriesTheItemsAndAdvancesTheIndexWithoutWriting) {
    UserData()->CurrentLevelIndex = 4;
    GameMode& gm = NewLevel();
    gm.GState->Items->Add(Item("Resource", "HARD", 3), true);
    instance->GameMode_Ready(&gm);
    instance->GameMode_LevelComplete(&gm);

    EXPECT_EQ(calls.levelEnds, std::vector<std::int32_t>{4});  // the completed level, not the next
    EXPECT_EQ(UserData()->Items, gm.GState->Items);             // the very store of the level
    EXPECT_EQ(UserData()->CurrentLevelIndex, 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("FLevelIndex_cr"));  // the game mode writes it, not this handler
    EXPECT_EQ(mainLoads, 1);  // completing alone does not leave the level

    engine::Application::SetFocus(false);
    EXPECT_EQ(FUser::Load()->CurrentLevelIndex, 5);
}

TEST_F(LevelFlowTest, EndingReloadsMainOnceThroughTheOverlayWhenThereIsOne) {
    GameMode& gm = NewLevel();
    instance->GameMode_EndPlay(&gm);
    instance->GameMode_EndPlay(&gm);  // reported twice: one end all the same
    Frame();
    EXPECT_EQ(mainLoads, 2);
    EXPECT_EQ(EffectsVolume(), 0.f);  // muted once: a second mute would have kept 0 aside
    EXPECT_EQ(ZarnPlugin::Audio::LastActiveSFXVolume(), 1.f);

    // An overlay in the scene, even a hidden one, covers the reload.
    auto* overlayObject = engine::GameObject::Create("UILoaderBetween");
    auto* overlay = overlayObject->AddComponent<Overlay>();
    overlayObject->SetActive(false);
    GameMode& second = NewLevel();
    instance->GameMode_EndPlay(&second);
    Frame();
    EXPECT_EQ(overlay->shows, 1);
    EXPECT_EQ(mainLoads, 2);  // waits for the overlay
    ASSERT_TRUE(overlay->whenShown);
    overlay->whenShown();
    Frame();
    EXPECT_EQ(mainLoads, 3);
}

TEST_F(LevelFlowTest, TheReviewIsAskedPastRateUsLvlOncePerRun) {
    const struct {
        std::int32_t rateUsLvl;
        std::int32_t completedIndex;
        int asked;
    } cases[] = {
        {2, 0, 0}, {2, 1, 0}, {2, 2, 1}, {2, 7, 1}, {0, 0, 1}, {5, 4, 0}, {5, 5, 1},
    };
    for (const auto c : cases) {
        SCOPED_TRACE(testing::Message() << "RateUsLvl " << c.rateUsLvl << ", completed " << c.completedIndex);
        NewRun();  // the flag lives for one run
        instance = &Started();
        HookServices(*instance);
        calls = {};
        UserData()->CurrentLevelIndex = c.completedIndex;
        SetRateUsLvl(c.rateUsLvl);
        PlayLevel();
        EXPECT_EQ(calls.reviews, c.asked);
        SetRateUsLvl(c.rateUsLvl);  // the holder went with the level
        PlayLevel();
        PlayLevel();
        EXPECT_EQ(calls.reviews, 1) << "later level ends ask at most once";
    }
}

TEST_F(LevelFlowTest, WithoutAConfigurationTheDefaultThresholdHolds) {
    ASSERT_FALSE(Tolvar::Configs::Exist());
    UserData()->CurrentLevelIndex = 1;
    PlayLevel();  // 1 -> 2: not past the default 2
    EXPECT_EQ(calls.reviews, 0);
    PlayLevel();  // 2 -> 3
    EXPECT_EQ(calls.reviews, 1);
}

TEST_F(LevelFlowTest, EffectsMutedByALevelEndComeBackAndAPlayersOffSurvivesARestart) {
    ASSERT_TRUE(instance->AudioManager && ZarnPlugin::Audio::I() == instance->AudioManager.Get());

    // Effects on: a level end mutes them, the next level brings them back.
    GameMode& first = NewLevel();
    instance->GameMode_Ready(&first);
    EXPECT_EQ(EffectsVolume(), 1.f);
    instance->GameMode_EndPlay(&first);
    instance->GameMode_EndPlay(&first);
    EXPECT_EQ(EffectsVolume(), 0.f);
    Frame();
    instance->GameMode_Ready(&NewLevel());
    EXPECT_EQ(EffectsVolume(), 1.f);

    // The player turns effects off and restarts the game: the first level keeps them off.
    PlayerPrefs::SetFloat("SOUND_VOLUME", 0);
    PlayerPrefs::DeleteKey("LastActiveSFXVolume");
    engine::Application::ResetForTests();
    RegisterContent();
    instance = &Started();
    GameMode& afterRestart = NewLevel();
    instance->GameMode_Ready(&afterRestart);
    EXPECT_EQ(EffectsVolume(), 0.f);

    // Effects on again, and the game closed between a level's end and the next level.
    PlayerPrefs::SetFloat("SOUND_VOLUME", 1);
    instance->GameMode_EndPlay(&afterRestart);
    EXPECT_EQ(EffectsVolume(), 0.f);
    engine::Application::ResetForTests();
    RegisterContent();
    instance = &Started();
    GameMode& nextStart = NewLevel();
    instance->GameMode_Ready(&nextStart);
    EXPECT_EQ(EffectsVolume(), 1.f);
    // The player's later "off" is not undone by a second ready.
    PlayerPrefs::SetFloat("SOUND_VOLUME", 0);
    instance->GameMode_Ready(&nextStart);
    EXPECT_EQ(EffectsVolume(), 0.f);
}

TEST_F(LevelFlowTest, MissingGameModesAndServicesAreSkipped) {
    instance->GameMode_Ready(nullptr);
    instance->GameMode_LevelComplete(nullptr);
    instance->GameMode_EndPlay(nullptr);
    Frame();
    EXPECT_EQ(mainLoads, 1);
    EXPECT_EQ(UserData()->CurrentLevelIndex, 0);

    instance->Services = {};
    UserData()->CurrentLevelIndex = 5;
    PlayLevel();
    EXPECT_EQ(UserData()->CurrentLevelIndex, 6);
    EXPECT_EQ(mainLoads, 2);
    EXPECT_TRUE(calls.levelEnds.empty() && calls.reviews == 0);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

}  // namespace

// The whole road on the game's own content: "Loading", the real "Main", a level completed and
// the next one entered, with the instance carrying the player through.
class StartupRoadTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ZarnPlugin::Persistence::SetLang(ZarnPlugin::Constants::Lang::en);
        Tolvar::Content::RegisterGameContent();
    }

    // Frames until a game mode other than `previous` is playing; null when none has begun. By
    // instance id: the next mode may be made in the memory the previous one left.
    GameMode* PlayUntilBegun(const GameMode* previous = nullptr) {
        const auto previousId = previous ? previous->GetInstanceID() : 0;
        for (int frame = 0; frame < 900; ++frame) {
            auto* gm = engine::FindObjectOfType<GameMode>();
            if (gm && gm->GetInstanceID() != previousId && gm->GState && gm->GState->bRunnnig) return gm;
            Frame();
        }
        return nullptr;
    }
};

TEST_F(StartupRoadTest, TheInstanceStartsTheSavedLevelSavesItAndCarriesThePlayerOn) {
    auto saved = FUser::New();
    saved->CurrentLevelIndex = 1;
    saved->Save();

    engine::SceneManager::LoadSceneNow("Loading");
    GameMode* gm = PlayUntilBegun();
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->GState->LevelIndex, 1);
    EXPECT_EQ(log->Count(LogLevel::Warning, "Create new user!"), 0);
    EXPECT_EQ(EffectsVolume(), 1.f);  // nothing of ours was muted: nothing to bring back
    EXPECT_FALSE(PlayerPrefs::HasKey("LastActiveSFXVolume"));

    // Losing focus in play: the user record and then the level.
    EXPECT_FALSE(PlayerPrefs::HasKey("FSaveMap_cr"));
    engine::Application::SetFocus(false);
    EXPECT_TRUE(PlayerPrefs::HasKey("FSaveMap_cr"));
    EXPECT_TRUE(PlayerPrefs::HasKey("FGameState_cr"));
    engine::Application::SetFocus(true);

    const auto instanceId = GameInstance::I().GetInstanceID();
    gm->LevelComplete();
    gm->EndPlay();
    EXPECT_EQ(EffectsVolume(), 0.f);
    GameMode* next = PlayUntilBegun(gm);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GState->LevelIndex, 2);
    EXPECT_EQ(GameInstance::I().GetInstanceID(), instanceId);
    EXPECT_EQ(EffectsVolume(), 1.f);
}
