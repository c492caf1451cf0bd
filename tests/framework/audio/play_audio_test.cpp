// Sounds that objects play when enabled, disabled or clicked, and the one kept quiet off screen.
#include "framework/audio/play_audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_manager_fixture.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/ui/button.h"

namespace {

using Ids = std::vector<std::string>;

class PlayAudioTest : public audiotest::AudioManagerTest {
protected:
    void SetUp() override {
        AudioManagerTest::SetUp();
        MakeAudio();
        Scene({"S_Open", "S_Close", "S_Click"});
    }
    ZarnPlugin::PlayAudio* Make(engine::Vector3 at = {}, bool button = false, bool onScreenOnly = false) {
        ZarnPlugin::PlayAudio* sound = nullptr;
        {
            engine::BuildScope authored;
            auto* go = engine::GameObject::Create("Sounding");
            go->transform().SetPosition(at);
            if (button) go->AddComponent<engine::Button>();
            sound = go->AddComponent<ZarnPlugin::PlayAudio>();
            sound->OnEnableSound = "Open";
            sound->OnDisableSound = "Close";
            sound->OnClickSound = "Click";
            sound->bOnScreenOnly = onScreenOnly;
        }
        return sound;
    }
    // Past the repeat gate of every id.
    void Later() { Advance(0.2, 10); }
};

TEST_F(PlayAudioTest, EnablingDisablingAndClickingEachPlayTheirSound) {
    ZarnPlugin::PlayAudio* sound = Make({}, true);
    auto* button = sound->GetComponent<engine::Button>();
    Later();
    button->Press();
    Later();
    sound->gameObject().SetActive(false);
    Later();
    button->Press();  // not listened to while disabled
    sound->gameObject().SetActive(true);
    Later();
    button->Press();  // listened to once, however often it was enabled
    EXPECT_EQ(Shots(), (Ids{"S_Open", "S_Click", "S_Close", "S_Open", "S_Click"}));

    // Nothing without a started manager, nor for an empty id.
    engine::AudioSystem::Silent()->ClearRecord();
    sound->OnEnableSound.clear();
    sound->gameObject().SetActive(false);
    Later();
    sound->gameObject().SetActive(true);
    EXPECT_EQ(Shots(), (Ids{"S_Close"}));
}

TEST_F(PlayAudioTest, APositionalSoundOffScreenIsNotPlayed) {
    engine::Screen::SetSize(540, 960);
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = {0, 0, -10};
    cameraObject->AddComponent<engine::Camera>();  // 10 world units high, 5.6 wide

    const struct {
        engine::Vector3 at;
        bool heard;
    } cases[] = {{{0, 0, 0}, true}, {{2.5f, 4.5f, 0}, true}, {{40, 0, 0}, false}, {{0, -5, 0}, false}, {{0, 5.5f, 0}, false}};
    for (const auto c : cases) {
        engine::AudioSystem::Silent()->ClearRecord();
        Later();
        ZarnPlugin::PlayAudio* sound = Make(c.at, false, true);
        EXPECT_EQ(Shots().size(), c.heard ? 1u : 0u) << c.at.x << "," << c.at.y;
        engine::DestroyImmediate(&sound->gameObject());
    }

    // Without a main camera there is no screen to be off.
    engine::DestroyImmediate(cameraObject);
    engine::AudioSystem::Silent()->ClearRecord();
    Later();
    ZarnPlugin::PlayAudio* far = Make({40, 0, 0}, false, true);
    far->gameObject().SetActive(false);
    EXPECT_EQ(Shots(), (Ids{"S_Open", "S_Close"}));
}

TEST_F(PlayAudioTest, ASceneHandsItsSoundsOverOnceAndOnlyToAStartedManager) {
    ZarnPlugin::SceneAudio* scene = Scene({"S_Coin"});
    EXPECT_TRUE(audio->TypeClipTable->contains("Coin"));
    Scene({"S_Hit"});
    scene->gameObject().SetActive(false);
    scene->gameObject().SetActive(true);  // enabled again: the later scene's table stays
    EXPECT_FALSE(audio->TypeClipTable->contains("Coin"));
    EXPECT_TRUE(audio->TypeClipTable->contains("Hit"));
}

}  // namespace
