#include "engine/audio/sdl_mixer_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/assets/assets.h"
#include "support/audio_fixture.h"

namespace {

using engine::AudioSystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (previous) ::setenv(name, previous->c_str(), 1);
        else ::unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

class SdlMixerBackendTest : public testsupport::AudioTest {
protected:
    void TearDown() override {
        AudioSystem::UseSilent();  // closes the device for the next test
        AudioTest::TearDown();
    }
};

TEST_F(SdlMixerBackendTest, WithoutADeviceItSaysSoOnceAndPlaysSilently) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_FALSE(AudioSystem::UseDevice());
    ASSERT_NE(AudioSystem::Silent(), nullptr);
    // A machine without sound is no fault: one info line, nothing louder.
    EXPECT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "No audio device"), 1);
    MakeSource()->PlayOneShot("S_Click");
    EXPECT_EQ(Record().oneShots.size(), 1u);
}

// Runs on SDL's dummy driver (set for the tests), which mixes for real but outputs nothing.
TEST_F(SdlMixerBackendTest, PlaysTheCatalogueThroughTheMixer) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    if (!AudioSystem::UseDevice()) GTEST_SKIP() << "SDL audio will not open here";
    EXPECT_EQ(AudioSystem::Backend().Name(), "sdl-mixer");
    ASSERT_GT(AudioSystem::RegisterCatalogue(), 0);

    auto* effects = MakeSource("effects");
    for (const char* id : {"S_Click", "S_Coin", "S_Merge"}) {
        const auto clip = AudioSystem::LoadClip(id);
        EXPECT_TRUE(clip.loaded) << id;
        effects->PlayOneShot(clip);
    }
    for (int i = 0; i < 40; ++i) effects->PlayOneShot("S_Click");  // more than there are channels
    effects->PlayOneShot("S_NeverCatalogued");
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Sound was never loaded: S_NeverCatalogued"), 1);

    auto* music = MakeSource("music");
    music->clip = AudioSystem::LoadClip("BG_Music");
    music->loop = true;
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    AudioSystem::SetListenerPaused(true);
    EXPECT_TRUE(music->isPlaying());  // held, not ended
    AudioSystem::SetListenerPaused(false);
    AudioSystem::SetGlobalVolume(0.5f);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(AudioSystem::Backend().IsMusicPlaying());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);

    // The device closes and opens again.
    AudioSystem::UseSilent();
    EXPECT_TRUE(AudioSystem::UseDevice());
}

}  // namespace
