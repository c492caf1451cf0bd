/*
 * Tests how audio sources turn their calls into requests to the back end, read from the record
 * that the silent one keeps. One-shots are independent sounds that may overlap, while there is a
 * single stream, owned by the source that last started it. Source volume and scale go into each
 * one-shot; the stream's volume also follows mute and the global volume. Advance moves the playing
 * time on.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "engine/app/application.h"
#include "support/audio_fixture.h"

namespace {

using engine::AudioSystem;
using Music = engine::SilentRecord::Music;

class AudioSourceTest : public testsupport::AudioTest {};

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(AudioSourceTest, OneShotsCarryTheSourceVolumeTimesTheScale) {
    struct Case {
        float sourceVolume, scale;
        std::optional<float> heard;  // nothing: no sound asked of the back end
    };
    // 2 x 0.5 is heard at 0.5 and not 1, so the source volume is cut to 1 before the scale
    // applies. A zero, negative or NaN factor asks for no sound at all.
    const Case cases[] = {
        {1, 1, 1},        {0.5f, 1, 0.5f},  {0.5f, 0.5f, 0.25f}, {1, 2, 1},
        {2, 0.5f, 0.5f},  {-1, 1, {}},      {NaN, 1, {}},        {1, NaN, {}},
        {1, 0, {}},       {1, -3, {}},
    };
    auto* source = MakeSource();
    for (const auto& c : cases) {
        // One source serves all the cases, so the shots of the previous case are cleared first.
        AudioSystem::Silent()->ClearRecord();
        source->SetVolume(c.sourceVolume);
        source->PlayOneShot("S_Coin", c.scale);
        const auto& shots = Record().oneShots;
        if (!c.heard) {
            EXPECT_TRUE(shots.empty()) << c.sourceVolume << " x " << c.scale;
            continue;
        }
        ASSERT_EQ(shots.size(), 1u) << c.sourceVolume << " x " << c.scale;
        EXPECT_EQ(shots[0].id, "S_Coin");
        EXPECT_FLOAT_EQ(shots[0].volume, *c.heard) << c.sourceVolume << " x " << c.scale;
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapAndTheGlobalVolumeScalesThemOnce) {
    auto* source = MakeSource();
    source->SetVolume(0.8f);
    AudioSystem::SetGlobalVolume(0.5f);
    source->PlayOneShot(engine::AudioClip{"S_Merge", 0.1f, true});
    source->PlayOneShot("S_Merge");
    source->PlayOneShot("S_Coin", 0.5f);
    ASSERT_EQ(Record().oneShots.size(), 3u);
    // The shot keeps 0.8, since the global 0.5 is passed on separately as effectsVolume. Put into
    // both, it would count twice and give 0.2.
    EXPECT_FLOAT_EQ(Record().oneShots[0].volume, 0.8f);
    // 0.8 x the scale of 0.5.
    EXPECT_FLOAT_EQ(Record().oneShots[2].volume, 0.4f);
    EXPECT_FLOAT_EQ(Record().effectsVolume, 0.5f);
}

TEST_F(AudioSourceTest, SilencedSourcesPlayNothing) {
    auto* muted = MakeSource("muted");
    muted->SetMute(true);
    auto* disabled = MakeSource("disabled");
    disabled->SetEnabled(false);
    auto* inactive = MakeSource("inactive");
    inactive->gameObject().SetActive(false);
    auto* fine = MakeSource("fine");

    for (auto* s : {muted, disabled, inactive, fine}) {
        s->PlayOneShot("S_Click");
        s->clip = engine::AudioClip{"BG_Music", 8, true};
        s->Play();
    }
    AudioSystem::SetListenerPaused(true);
    fine->PlayOneShot("S_Click");  // dropped, not kept for later
    AudioSystem::SetListenerPaused(false);

    ASSERT_EQ(Record().oneShots.size(), 1u);  // only the fine one, before the pause
    // The disabled and the inactive source each warn twice, for PlayOneShot and for Play. Muting
    // brings no warning.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Can not play a disabled audio source"), 4);
    // A muted source still starts its stream, at no volume, so that unmuting brings it back.
    ASSERT_EQ(Record().music.size(), 2u);
    EXPECT_TRUE(fine->isPlaying());
    // It lost the stream when fine started later; the mute is not the reason.
    EXPECT_FALSE(muted->isPlaying());
}

TEST_F(AudioSourceTest, PlayAndStopDriveTheStreamWithTheLoopFlag) {
    auto* music = MakeMusic("BG_Music", 8);
    auto* jingle = MakeMusic("S_SlotWin", 1, false);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    jingle->Play();  // takes the stream over
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(jingle->isPlaying());
    music->Stop();  // not its stream any more: nothing happens
    jingle->Stop();
    jingle->Stop();
    EXPECT_FALSE(jingle->isPlaying());
    // Three entries for five calls: the takeover records no stop of the old music, and neither the
    // stale Stop nor the repeated one reaches the back end.
    const std::vector<Music> expected = {
        {"BG_Music", true, true}, {"S_SlotWin", false, true}, {"S_SlotWin", false, false}};
    EXPECT_EQ(Record().music, expected);
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothing) {
    auto* source = MakeSource();
    // No clip was set on the source, so there is nothing to hand to the stream.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Record().music.empty());
}

TEST_F(AudioSourceTest, TheStreamFollowsItsSourcesVolumeMuteAndTheGlobalVolume) {
    auto* music = MakeMusic("BG_Music", 8);
    auto* other = MakeSource("other");
    music->SetVolume(0.4f);
    music->Play();
    EXPECT_FLOAT_EQ(Record().musicVolume, 0.4f);
    AudioSystem::SetGlobalVolume(0.5f);
    // 0.4 x 0.5: a change of the global volume reaches a stream that is already playing.
    EXPECT_FLOAT_EQ(Record().musicVolume, 0.2f);
    other->SetVolume(1);  // not the stream's source
    EXPECT_FLOAT_EQ(Record().musicVolume, 0.2f);
    music->SetMute(true);
    EXPECT_FLOAT_EQ(Record().musicVolume, 0.f);
    // Muting only takes the volume to 0; the stream runs on, so unmuting needs no restart.
    EXPECT_TRUE(music->isPlaying());
    music->SetMute(false);
    music->SetVolume(NaN);
    // NaN is stored as 0, which keeps it out of later products.
    EXPECT_FLOAT_EQ(music->volume(), 0.f);
    music->SetVolume(1);
    EXPECT_FLOAT_EQ(Record().musicVolume, 0.5f);
}

TEST_F(AudioSourceTest, TimeRunsWrapsWhenLoopingAndHoldsWhileTheListenerIsPaused) {
    auto* loop = MakeMusic("BG_Music", 2);
    loop->Play();
    Advance(2.5);
    // 2.5 seconds into a 2 second loop is 0.5 into its second round.
    EXPECT_NEAR(loop->time(), 0.5f, 1e-3f);
    AudioSystem::SetListenerPaused(true);
    EXPECT_TRUE(Record().paused);
    Advance(3);
    EXPECT_NEAR(loop->time(), 0.5f, 1e-3f);
    EXPECT_TRUE(loop->isPlaying());
    AudioSystem::SetListenerPaused(false);
    Advance(1);
    // 0.5 + 1. Had the three paused seconds counted, 6.5 seconds would wrap to 0.5.
    EXPECT_NEAR(loop->time(), 1.5f, 1e-3f);
}

TEST_F(AudioSourceTest, AOneOffStreamEndsWithItsClip) {
    auto* once = MakeMusic("S_LevelComplete", 1, false);
    once->Play();
    Advance(0.5);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 0.5f, 1e-3f);
    // 0.5 + 0.6 = 1.1 passes the clip's one second. The time then reads 0 and does not stay at the
    // end.
    Advance(0.6);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsItsStream) {
    auto* music = MakeMusic("BG_Music", 8);
    music->Play();
    music->gameObject().SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    // One entry for the start and one for the stop that deactivation caused.
    ASSERT_EQ(Record().music.size(), 2u);
    EXPECT_FALSE(Record().music.back().started);

    auto* again = MakeMusic("BG_Music", 8);
    again->Play();
    engine::Destroy(&again->gameObject());
    // Destruction is carried out during the frame, so the stop is looked for only after it.
    Frame();
    ASSERT_EQ(Record().music.size(), 4u);
    EXPECT_FALSE(Record().music.back().started);
    // Asks the back end, as the destroyed source can no longer be relied on for an answer.
    EXPECT_FALSE(AudioSystem::Backend().IsMusicPlaying());
}

TEST_F(AudioSourceTest, TheTestResetLeavesAFreshSilentBackEnd) {
    auto* music = MakeMusic("BG_Music", 8);
    music->Play();
    music->PlayOneShot("S_Coin");
    AudioSystem::SetGlobalVolume(0.3f);
    AudioSystem::SetListenerPaused(true);
    // Every setting checked below was moved off its default first, so the defaults found
    // afterwards come from the reset.
    engine::Application::ResetForTests();
    ASSERT_NE(AudioSystem::Silent(), nullptr);
    EXPECT_TRUE(Record().oneShots.empty());
    EXPECT_TRUE(Record().music.empty());
    EXPECT_FALSE(Record().paused);
    EXPECT_FLOAT_EQ(Record().effectsVolume, 1.f);
    EXPECT_FLOAT_EQ(AudioSystem::GlobalVolume(), 1.f);
    EXPECT_FALSE(AudioSystem::ListenerPaused());
}

}  // namespace
