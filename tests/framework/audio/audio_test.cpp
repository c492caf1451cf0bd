// The sound manager: effects by id behind the repeat gate, clips grouped by name, the volume
// preferences and their round trips, and the scene's music.
#include "framework/audio/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/app/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/time/time.h"
#include "engine/scene/scene_manager.h"
#include "audio_manager_fixture.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using ZarnPlugin::Audio;
using Ids = std::vector<std::string>;

class AudioTest : public audiotest::AudioManagerTest {};

TEST_F(AudioTest, OneIdRepeatsOnlyAfterTheGapStrictlyPassed) {
    const struct {
        float gap;
        int plays;
    } cases[] = {{0.05f, 1}, {0.1f, 1}, {0.15f, 2}, {1.f, 2}};
    for (const auto c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap);
        SetUp();
        MakeAudio();
        Scene({"S_Coin", "S_Coin_2"});
        ASSERT_EQ(engine::Time::timeSinceLevelLoad(), 0.f);
        EXPECT_TRUE(audio->PlaySound("Coin", -1));
        Frame(c.gap);  // one frame of exactly the gap
        EXPECT_EQ(audio->PlaySound("Coin", -1), c.plays == 2);
        EXPECT_EQ(Record().oneShots.size(), static_cast<std::size_t>(c.plays));
        TearDown();
    }
    SetUp();
}

TEST_F(AudioTest, WithoutAGlobalGapAClipWaitsOutItsOwnLength) {
    MakeAudio();
    audio->GlobalSoundDelayValue = 0;
    Scene({"S_Hit"});  // 0.3 s
    Frame();
    EXPECT_TRUE(audio->PlaySound("Hit", 0));
    Advance(0.2, 10);
    EXPECT_FALSE(audio->PlaySound("Hit", 0));
    Advance(0.2, 10);
    EXPECT_TRUE(audio->PlaySound("Hit", 0));
    // Another id has a gate of its own.
    Scene({"S_Hit", "S_Coin"});
    EXPECT_TRUE(audio->PlaySound("Coin", 0));
}

TEST_F(AudioTest, ClipsBelongToTheIdTheirNameGives) {
    const struct {
        const char* name;
        const char* id;  // null: ignored
    } cases[] = {
        {"S_Coin", "Coin"}, {"S_Coin_2", "Coin"}, {"S_Coin_b", "Coin"}, {"S_Hit_1", "Hit"},
        {"Hit_2", nullptr}, {"S_", nullptr},      {"s_Coin", nullptr},  {"S__x_y", "_x_y"},
        {"S_A", "A"},       {"", nullptr},
    };
    for (const auto c : cases) {
        const auto id = Audio::SoundIdOfClip(c.name);
        if (c.id) EXPECT_EQ(id.value_or("<none>"), c.id) << c.name;
        else EXPECT_FALSE(id) << c.name << " gave " << *id;
    }

    MakeAudio();
    Scene({"S_Coin", "S_Hit", "S_Coin_2", "Hit_2", "S_Coin_b", "S_Hit_1", ""});
    Frame();
    ASSERT_TRUE(audio->TypeClipTable);
    const auto& table = *audio->TypeClipTable;
    ASSERT_TRUE(table.contains("Coin") && table.contains("Hit"));
    std::vector<std::string> coin;
    for (const auto& clip : table.at("Coin")) coin.push_back(clip.id);
    EXPECT_EQ(coin, (Ids{"S_Coin", "S_Coin_2", "S_Coin_b"}));  // in the scene's order
    EXPECT_EQ(table.at("Hit").size(), 2u);
    EXPECT_EQ(table.size(), 2u);

    // By index, and the index past the end refused.
    EXPECT_TRUE(audio->PlaySound("Coin", 2));
    EXPECT_FALSE(audio->PlaySound("Hit", 2));
    EXPECT_EQ(Shots(), (Ids{"S_Coin_b"}));
    EXPECT_EQ(Audio::GetSoundByIndex(table.at("Coin"), 1)->id, "S_Coin_2");
    EXPECT_EQ(Audio::GetSoundByIndex(table.at("Coin"), 3), nullptr);
    EXPECT_EQ(Audio::GetSoundByIndex(table.at("Coin"), -1), nullptr);
}

TEST_F(AudioTest, ARandomClipComesFromTheIdsOwnList) {
    MakeAudio();
    Scene({"S_Coin", "S_Coin_2", "S_Coin_b", "S_Hit"});
    Frame();
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(audio->PlaySound("Coin", -1));
        Advance(0.2, 5);
    }
    std::vector<std::string> heard = Shots();
    std::sort(heard.begin(), heard.end());
    heard.erase(std::unique(heard.begin(), heard.end()), heard.end());
    EXPECT_EQ(heard, (Ids{"S_Coin", "S_Coin_2", "S_Coin_b"}));
}

TEST_F(AudioTest, RefusalsPlayNothingAndAnUnknownIdIsReportedOnce) {
    Audio& idle = MakeAudio(false);
    EXPECT_FALSE(Audio::Exist());
    Scene({"S_Coin"});  // no manager yet: the scene registers nothing
    Frame();
    EXPECT_FALSE(idle.TypeClipTable);
    EXPECT_FALSE(idle.PlaySound("Coin", -1));

    idle.Init();
    EXPECT_EQ(Audio::I(), &idle);
    EXPECT_FALSE(idle.PlaySound("Coin", -1)) << "no scene has registered since";
    Scene({"S_Coin"});
    Frame();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(idle.PlaySound("Nope", -1));
        Advance(0.2, 5);
    }
    EXPECT_EQ(log->Count(LogLevel::Warning, "Nope"), 1);

    // Effects off in the preferences: refused, whatever the source's own volume.
    PlayerPrefs::SetFloat(Audio::SoundVolumeKey, 0);
    EXPECT_EQ(Sfx().volume(), 1.f);
    EXPECT_FALSE(idle.PlaySound("Coin", -1));
    PlayerPrefs::SetFloat(Audio::SoundVolumeKey, 1);
    idle.SFXSource = nullptr;
    EXPECT_FALSE(idle.PlaySound("Coin", -1));
    EXPECT_TRUE(Record().oneShots.empty());
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(AudioTest, ADelayedSoundPlaysAfterItsSecondsOfGameTime) {
    MakeAudio();
    Scene({"S_Coin"});
    Frame();
    audio->PlaySoundWithDelay("Coin", 0, 0.5f);
    Advance(0.4, 10);
    EXPECT_TRUE(Record().oneShots.empty());
    Advance(0.2, 10);
    EXPECT_EQ(Shots(), (Ids{"S_Coin"}));
    audio->PlaySoundWithDelay("Coin", 0, -1);  // no wait at all, never a broken one
    Advance(0.2, 10);
    EXPECT_EQ(Shots().size(), 2u);
}

TEST_F(AudioTest, MutingForALevelChangeRoundTripsThePreference) {
    Audio::ToggleSFXMute(true);  // no manager: nothing changes
    EXPECT_FALSE(PlayerPrefs::HasKey(Audio::SoundVolumeKey));

    MakeAudio();
    Scene({"S_Coin"});
    Frame();
    Audio::ToggleSFXMute(true);
    EXPECT_EQ(audio->SFXVolume(), 0.f);
    EXPECT_TRUE(audio->IsMuted());
    EXPECT_EQ(Audio::LastActiveSFXVolume(), 1.f);
    EXPECT_EQ(Sfx().volume(), 1.f) << "the sources are not touched";
    EXPECT_FALSE(audio->PlaySound("Coin", -1));
    Audio::ToggleSFXMute(false);
    EXPECT_EQ(audio->SFXVolume(), 1.f);
    EXPECT_TRUE(audio->PlaySound("Coin", -1));

    // Muted twice: the second keeps the silence aside, so the way back leaves effects off.
    Audio::ToggleSFXMute(true);
    Audio::ToggleSFXMute(true);
    EXPECT_EQ(Audio::LastActiveSFXVolume(), 0.f);
    Audio::ToggleSFXMute(false);
    EXPECT_TRUE(audio->IsMuted());
}

TEST_F(AudioTest, TheFourVolumePreferencesOutliveARestart) {
    const auto file = std::filesystem::temp_directory_path() / ("tolvar-audio-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    PlayerPrefs::UseFile(file);
    MakeAudio();
    EXPECT_EQ(audio->SFXVolume(), 1.f);  // absent: on
    EXPECT_EQ(audio->BGMusicVolume(), 1.f);
    audio->SetSFXVolume(0);
    audio->SetMusicVolume(0);
    EXPECT_EQ(Sfx().volume(), 0.f);
    EXPECT_EQ(Music().volume(), 0.f);
    Audio::LastActiveSFXVolume(1);
    Audio::LastActiveBGVolume(1);

    // The application ends and starts again on the same store.
    engine::Application::ResetForTests();
    PlayerPrefs::UseMemory();
    PlayerPrefs::UseFile(file);
    EXPECT_FALSE(Audio::Exist());
    MakeAudio();
    EXPECT_EQ(Sfx().volume(), 0.f);
    EXPECT_EQ(Music().volume(), 0.f);
    EXPECT_TRUE(audio->IsMuted() && audio->IsMusicMuted());
    EXPECT_EQ(Audio::LastActiveSFXVolume(), 1.f);
    EXPECT_EQ(Audio::LastActiveBGVolume(), 1.f);
    audio->SetSFXVolume(1);
    audio->BGMusicVolume(1);  // the preference only
    EXPECT_EQ(Music().volume(), 0.f);

    engine::Application::ResetForTests();
    PlayerPrefs::UseMemory();
    PlayerPrefs::UseFile(file);
    MakeAudio();
    EXPECT_EQ(Sfx().volume(), 1.f);
    EXPECT_EQ(Music().volume(), 1.f);
    PlayerPrefs::UseMemory();
    std::filesystem::remove(file);
}

TEST_F(AudioTest, BadStoredVolumesReadAsUsableLevels) {
    const struct {
        float stored;
        float read;
    } cases[] = {{NAN, 1}, {INFINITY, 1}, {-3, 0}, {7, 1}, {0.5f, 0.5f}};
    MakeAudio();
    for (const auto c : cases) {
        PlayerPrefs::SetFloat(Audio::SoundVolumeKey, c.stored);
        EXPECT_EQ(audio->SFXVolume(), c.read) << c.stored;
    }
    EXPECT_EQ(log->Count(LogLevel::Warning, "SOUND_VOLUME"), 2);
}

TEST_F(AudioTest, TemporaryDisablingGivesEachSourceBackTheLevelItFound) {
    MakeAudio();
    // As a player left them: effects on at a lowered source level, music off.
    Sfx().SetVolume(0.6f);
    audio->SetMusicVolume(0);
    audio->TemporaryDisableSounds(true);
    EXPECT_EQ(Sfx().volume(), 0.f);
    audio->TemporaryDisableSounds(true);  // asked twice: the silence is not the level to return to
    audio->TemporaryDisableSounds(false);
    EXPECT_FLOAT_EQ(Sfx().volume(), 0.6f);
    EXPECT_EQ(Music().volume(), 0.f) << "music is off: left alone";
    EXPECT_TRUE(audio->IsMusicMuted());

    // Sources the game set from the preferences come back at 1.
    audio->SetMusicVolume(1);
    audio->SetSFXVolume(1);
    audio->TemporaryDisableSounds(true);
    EXPECT_EQ(Sfx().volume(), 0.f);
    EXPECT_EQ(Music().volume(), 0.f);
    EXPECT_EQ(audio->SFXVolume(), 1.f) << "the preferences are not touched";
    audio->TemporaryDisableSounds(false);
    EXPECT_EQ(Sfx().volume(), 1.f);
    EXPECT_EQ(Music().volume(), 1.f);
    // Restoring without a silence first gives full volume to a source that is on.
    Sfx().SetVolume(0);
    audio->TemporaryDisableSounds(false);
    EXPECT_EQ(Sfx().volume(), 1.f);
}

TEST_F(AudioTest, TheScenesMusicPlaysWhenMusicIsOn) {
    MakeAudio();
    Scene({"S_Coin"}, "BG_Music");
    Frame();
    ASSERT_EQ(Record().music.size(), 1u);
    EXPECT_EQ(Record().music.back(), (engine::SilentRecord::Music{"BG_Music", true, true}));

    // A scene without music stops it; one that does not start it leaves it stopped.
    Scene({"S_Coin"});
    Frame();
    EXPECT_FALSE(Music().isPlaying());
    Scene({}, "BG_Music", false);
    Frame();
    EXPECT_FALSE(Music().isPlaying());
    audio->PlayBGMusic(true);
    EXPECT_TRUE(Music().isPlaying());
    audio->PlayBGMusic(false);
    EXPECT_FALSE(Music().isPlaying());

    // Music off: the scene's music waits, and plays at once when it is switched back on.
    audio->SetMusicVolume(0);
    Scene({}, "BG_Music");
    Frame();
    EXPECT_FALSE(Music().isPlaying());
    audio->SetMusicVolume(1);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(Music().volume(), 1.f);
}

TEST_F(AudioTest, RegisteringWithoutASceneSaysSoAndForgetsTheOldTable) {
    MakeAudio();
    Scene({"S_Coin"});
    Frame();
    audio->InitSoundTableForScene(nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to load sounds for Current Scene! "), 1);
    ASSERT_TRUE(audio->TypeClipTable);
    EXPECT_TRUE(audio->TypeClipTable->empty());
    EXPECT_FALSE(audio->PlaySound("Coin", -1));

    // Without a delay table a play still sounds, and says what is wrong.
    Scene({"S_Coin"});
    Frame();
    audio->SoundDelayTable.reset();
    EXPECT_TRUE(audio->PlaySound("Coin", -1));
    EXPECT_EQ(log->Count(LogLevel::Error, "SoundDelayTable is nt initilized!"), 1);
}

}  // namespace
