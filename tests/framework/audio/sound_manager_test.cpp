// The integer-keyed sound manager and the button click that asks it: silent while it has not
// started, as in this game; its own gate, switches and scene-load reset once it has.
#include "framework/audio/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "framework/ui/button_click_sound.h"
#include "support/audio_fixture.h"

namespace {

using engine::PlayerPrefs;
using ZarnPlugin::SoundManager;

// MakeManager leaves Init to the test, so each one decides whether the manager has started when a
// sound is asked for.
class SoundManagerTest : public testsupport::AudioTest {
protected:
    SoundManager& MakeManager() {
        auto* go = engine::GameObject::Create("SoundManager");
        // The gate test loads another scene, and the manager pointer and its two child sources
        // have to outlive that load.
        engine::DontDestroyOnLoad(go);
        manager = go->AddComponent<SoundManager>();
        manager->SFXSource = engine::GameObject::Create("SFX", go)->AddComponent<engine::AudioSource>();
        auto* music = engine::GameObject::Create("Music", go)->AddComponent<engine::AudioSource>();
        music->loop = true;
        manager->MusicSource = music;
        return *manager;
    }
    engine::Button* ClickingButton() {
        auto* go = engine::GameObject::Create("Button");
        auto* button = go->AddComponent<engine::Button>();
        go->AddComponent<ZarnPlugin::ButtonClickSound>();
        return button;
    }
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, AButtonsClickIsSilentWhileTheManagerHasNotStarted) {
    engine::Button* button = ClickingButton();
    button->Press();
    // The table is set before Init and kept by it: the last press finds S_Click under id 0 without
    // the table being set again.
    MakeManager().SetSoundsTable({{0, {engine::AudioClip{"S_Click", 0.1f, true}}}}, {});
    button->Press();  // made, but never started
    EXPECT_FALSE(SoundManager::Exist());
    EXPECT_TRUE(Record().oneShots.empty());
    EXPECT_EQ(log->Entries().size(), 0u);

    // The button was made and pressed long before this, so the click must look for a started
    // manager at each press and not remember an earlier miss.
    manager->Init();
    button->Press();
    ASSERT_EQ(Record().oneShots.size(), 1u);
    EXPECT_EQ(Record().oneShots[0].id, "S_Click");
}

TEST_F(SoundManagerTest, ItsGateIsLongerAndEverySceneLoadOpensIt) {
    MakeManager().Init();
    manager->SetSoundsTable({{7, {engine::AudioClip{"S_A", 0.1f, true}, engine::AudioClip{"S_B", 0.1f, true}}}},
                            engine::AudioClip{"BG_Music", 8, true});
    EXPECT_TRUE(manager->MusicSource->isPlaying());
    EXPECT_TRUE(manager->PlaySound(7, 1));
    Advance(0.15, 20);
    EXPECT_FALSE(manager->PlaySound(7, 1)) << "0.2 s between two plays of one id";
    EXPECT_FALSE(manager->PlaySound(7, 2));
    EXPECT_FALSE(manager->PlaySound(8, 0));
    // No time is advanced around the load, so only 0.15 s have passed since id 7 played. The play
    // that succeeds below is let through by the load, not by the clock.
    engine::SceneManager::RegisterScene("Next", [] {});
    engine::SceneManager::LoadSceneNow("Next");
    EXPECT_TRUE(manager->PlaySound(7, 0));
    EXPECT_EQ(SoundManager::GetRandom({}), nullptr);
}

TEST_F(SoundManagerTest, ItsSwitchesFlipTheStoredIntegersAndTheSources) {
    MakeManager().Init();
    manager->SetSoundsTable({{0, {engine::AudioClip{"S_A", 0.1f, true}}}}, engine::AudioClip{"BG_Music", 8, true});
    manager->SwitchMuteSFX();
    // The fallback of 1 differs from the expected 0, so the check passes only if the switch really
    // stored a value.
    EXPECT_EQ(PlayerPrefs::GetInt("SOUND_VOLUME", 1), 0);
    EXPECT_EQ(manager->SFXSource->volume(), 0.f);
    EXPECT_FALSE(manager->PlaySound(0, 0));
    // Lifting a temporary mute must not undo the player's own switch: the effects volume stays at
    // 0 here and returns to 1 only in the later round, after SwitchMuteSFX has turned effects on
    // again.
    manager->TemporaryDisableSounds(false);  // effects off: nothing at all
    EXPECT_EQ(manager->MusicSource->volume(), 1.f);
    EXPECT_EQ(manager->SFXSource->volume(), 0.f);
    manager->SwitchMuteSFX();
    manager->TemporaryDisableSounds(true);
    EXPECT_EQ(manager->MusicSource->volume(), 0.f);
    EXPECT_EQ(manager->SFXSource->volume(), 0.f);
    manager->TemporaryDisableSounds(false);
    EXPECT_EQ(manager->SFXSource->volume(), 1.f);

    manager->SwitchMuteMusic();
    // The source is stopped by hand first, so isPlaying below can be true only if switching music
    // on starts it.
    manager->MusicSource->Stop();
    EXPECT_EQ(PlayerPrefs::GetInt("BG_MUSIC_VOLUME", 1), 0);
    manager->SwitchMuteMusic();
    EXPECT_EQ(manager->MusicSource->volume(), 1.f);
    EXPECT_TRUE(manager->MusicSource->isPlaying()) << "music switched on plays";
}

}  // namespace
