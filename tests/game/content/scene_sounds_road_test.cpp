// What a player hears in the real "Main" scene, read off the silent back end: the scene's music,
// a tapped pickup's clip, a merge, a button's click; and nothing while sound is switched off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "framework/audio/audio.h"
#include "framework/audio/play_audio.h"
#include "framework/numbers/big_num.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/big_num_pickup.h"
#include "game/board/environment.h"
#include "game/board/item_pickup.h"
#include "game/board/unit.h"
#include "game/board/unit_controller.h"
#include "game/board/unit_pickup.h"
#include "game/content/main_scene_road.h"
#include "game/content/scene_sounds.h"
#include "game/core/game_mode.h"

namespace {

using engine::GameObject;
using Tolvar::GameMode;
using Ids = std::vector<std::string>;

class SceneSoundsRoadTest : public roadtest::MainSceneRoad {
protected:
    void SetUp() override {
        MainSceneRoad::SetUp();
        engine::AudioSystem::RegisterCatalogue();
        // The game instance's manager, started as start-up starts it.
        GameObject* instance = GameObject::Create("GameInstance");
        engine::DontDestroyOnLoad(instance);
        audio = Tolvar::Content::BuildAudioManager(*instance);
        audio->Init();
    }
    static const engine::SilentRecord& Record() { return engine::AudioSystem::Silent()->Record(); }
    static void Forget() { engine::AudioSystem::Silent()->ClearRecord(); }
    // The effects heard since the last Forget, the background knock of the mines left out.
    static Ids Heard() {
        Ids ids;
        for (const auto& shot : Record().oneShots)
            if (shot.id != "S_MiningLoop") ids.push_back(shot.id + (shot.volume == 1.f ? "" : " quiet"));
        return ids;
    }
    // On the next free cell near the forge, as eggs and rewards land.
    GameObject* Put(GameMode& mode, const char* tag) {
        GameObject* go = ZarnPlugin::TheObjectPool::Get(tag, mode.UController->GetNewUnitSpawnPos(), {}, true);
        if (!go || !mode.Env->PlaceObjOnGrid(go)) return nullptr;
        go->transform().SetParent(mode.Env->PickupsContainer.Get());
        return go;
    }
    void Tap(const engine::Component* C) {
        Advance(0.2);  // past every repeat gate
        Forget();
        input.Tap(OnScreen(C));
    }

    ZarnPlugin::Audio* audio = nullptr;
};

TEST_F(SceneSoundsRoadTest, TheMusicPlaysAndTappedPickupsMergesAndButtonsSound) {
    GameMode* mode = Run();
    ASSERT_NE(mode, nullptr);
    ASSERT_FALSE(Record().music.empty());
    EXPECT_EQ(Record().music.back(), (engine::SilentRecord::Music{"BG_Music", true, true}));
    EXPECT_EQ(Heard(), Ids{}) << "the pools' objects made no sound while the level was built";
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "No sound clips"), 0);

    GameObject* coins = Put(*mode, "BigNumPickup");
    ASSERT_TRUE(coins);
    coins->GetComponent<Tolvar::BigNumPickup>()->Profit = ZarnPlugin::BigNum{"SOFT", 40};
    GameObject* gems = Put(*mode, "HardPickup");
    ASSERT_TRUE(gems);
    gems->GetComponent<Tolvar::ItemPickup>()->AddMe = ZarnPlugin::Item("Resource", "HARD", 2);
    GameObject* egg = Put(*mode, "UnitPickup");
    GameObject* egg2 = Put(*mode, "UnitPickup");
    ASSERT_TRUE(egg && egg2);
    Advance(0.5);

    Tap(coins->GetComponent<Tolvar::BigNumPickup>());
    EXPECT_EQ(Heard(), Ids{"S_Coin"});
    EXPECT_FALSE(coins->activeSelf());
    Tap(gems->GetComponent<Tolvar::ItemPickup>());
    EXPECT_EQ(Heard(), Ids{"S_CollectSound"});
    Tap(egg->GetComponent<Tolvar::UnitPickup>());
    EXPECT_EQ(Heard(), Ids{"S_Spawn"});
    Tap(egg2->GetComponent<Tolvar::UnitPickup>());
    ASSERT_TRUE(mode->UController->Units() && mode->UController->Units()->size() == 2u);

    const engine::Ref<Tolvar::Unit> a = mode->UController->Units()->at(0);
    const engine::Ref<Tolvar::Unit> b = mode->UController->Units()->at(1);
    Advance(0.2);
    Forget();
    input.Drag(OnScreen(b.Get()), OnScreen(a.Get()), 6);
    ASSERT_EQ(a->Lvl, 2);
    EXPECT_EQ(Heard(), Ids{"S_Merge"});

    // The scene's own add-unit button clicks.
    GameObject* buy = GameObject::Find("UIAddUnitButton");
    ASSERT_TRUE(buy && buy->GetComponent<ZarnPlugin::PlayAudio>());
    Advance(0.2);
    Forget();
    buy->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Heard().front(), "S_Click");
}

TEST_F(SceneSoundsRoadTest, WithSoundAndMusicOffTheLevelIsSilent) {
    audio->SetSFXVolume(0);
    audio->SetMusicVolume(0);
    GameMode* mode = Run();
    ASSERT_NE(mode, nullptr);
    GameObject* coins = Put(*mode, "BigNumPickup");
    ASSERT_TRUE(coins);
    coins->GetComponent<Tolvar::BigNumPickup>()->Profit = ZarnPlugin::BigNum{"SOFT", 40};
    Advance(4);  // a pass of the mining knock as well
    input.Tap(OnScreen(coins->GetComponent<Tolvar::BigNumPickup>()));
    EXPECT_FALSE(coins->activeSelf());
    EXPECT_TRUE(Record().oneShots.empty());
    for (const auto& music : Record().music) EXPECT_FALSE(music.started) << music.id;

    // Music switched on in play starts at once.
    audio->SetMusicVolume(1);
    ASSERT_FALSE(Record().music.empty());
    EXPECT_EQ(Record().music.back(), (engine::SilentRecord::Music{"BG_Music", true, true}));
}

}  // namespace
