// The settings panel's two switches over the sound manager: they show the stored volumes and
// store what the player picks, effects and music each on their own.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "framework/audio/audio.h"
#include "game/content/level_popup_prefabs.h"
#include "game/content/scene_sounds.h"
#include "game/interface/ui_level.h"
#include "game/interface/ui_settings_panel.h"
#include "hud_fixture.h"

namespace {

using engine::PlayerPrefs;
using ZarnPlugin::Audio;

// Opens the settings panel with or without a sound manager behind it. StartAudio is left to the
// test and has to come before Open, because the panel shows the stored volumes as it opens.
class SettingsSoundTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Tolvar::Content::RegisterLevelPopupPrefabs();
        mode->UI = hud;
        hud->BeginPlay();
    }
    // The manager sits on an object that survives scene loads, and Init runs once it is built.
    Audio& StartAudio() {
        engine::GameObject* instance = engine::GameObject::Create("GameInstance");
        engine::DontDestroyOnLoad(instance);
        Audio* audio = Tolvar::Content::BuildAudioManager(*instance);
        audio->Init();
        return *audio;
    }
    // Returns null when no panel came; 0.6 s lets it finish opening.
    Tolvar::UISettingsPanel* Open() {
        hud->ShowSettingPanel();
        Advance(0.6);
        return engine::FindObjectOfType<Tolvar::UISettingsPanel>();
    }
};

TEST_F(SettingsSoundTest, TheSwitchesShowAndStoreTheVolumes) {
    Audio& audio = StartAudio();
    // Music is silenced before the panel opens, while effects are left alone, so the two switches
    // must start out different.
    audio.SetMusicVolume(0);
    Tolvar::UISettingsPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->bSFXOn && panel->SFXOnImage->enabled());
    EXPECT_FALSE(panel->bMusicOn);
    EXPECT_TRUE(panel->MusicOffImage->enabled());

    panel->OnSoundsClick();
    // The fallback passed to GetFloat is the opposite of the expected value here and in the checks
    // below. A key that was never stored therefore fails the test instead of passing by its
    // default.
    EXPECT_EQ(PlayerPrefs::GetFloat(Audio::SoundVolumeKey, 1), 0.f);
    EXPECT_EQ(audio.SFXSource->volume(), 0.f);
    EXPECT_EQ(PlayerPrefs::GetFloat(Audio::MusicVolumeKey, 1), 0.f) << "music keeps its own switch";
    panel->OnMusicClick();
    // Switching on from a stored 0 goes to full volume.
    EXPECT_EQ(PlayerPrefs::GetFloat(Audio::MusicVolumeKey, 0), 1.f);
    EXPECT_EQ(audio.MusicSource->volume(), 1.f);
    panel->OnSoundsClick();
    EXPECT_EQ(PlayerPrefs::GetFloat(Audio::SoundVolumeKey, 0), 1.f);
}

TEST_F(SettingsSoundTest, WithoutASoundManagerOnlyThePicturesChange) {
    Tolvar::UISettingsPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->OnSoundsClick();
    panel->OnMusicClick();
    EXPECT_TRUE(panel->SFXOffImage->enabled() && panel->MusicOffImage->enabled());
    // Asks for the key itself, since reading a value could not tell an untouched setting from a
    // stored one equal to the fallback.
    EXPECT_FALSE(PlayerPrefs::HasKey(Audio::SoundVolumeKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(Audio::MusicVolumeKey));
}

}  // namespace
