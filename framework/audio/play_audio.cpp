/*
 * Enabling, disabling and button clicks all lead to Play, which applies the screen test and asks
 * the audio manager for a random clip of the id.
 */
#include "framework/audio/play_audio.h"

#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "framework/audio/audio.h"
#include "framework/core/extension_methods.h"

namespace ZarnPlugin {

void PlayAudio::OnEnable() {
    // Checked only here: a click sound set later takes effect at the next enable.
    if (!OnClickSound.empty()) {
        if (auto* button = GetComponent<engine::Button>()) ClickEvents = button->onClick.Add<&PlayAudio::Button_OnClick>(this);
    }
    Play(OnEnableSound);
}

void PlayAudio::OnDisable() {
    ClickEvents.Disconnect();
    Play(OnDisableSound);
}

void PlayAudio::Button_OnClick() { Play(OnClickSound); }

void PlayAudio::Play(const std::string& ID) const {
    if (bOnScreenOnly) {
        const engine::Camera* cam = engine::Camera::main();
        // Without a main camera the test is skipped and the sound plays.
        if (cam && !ExtensionMethods::IsOnScreen(cam, transform().position())) return;
    }
    if (ID.empty()) return;
    if (Audio* audio = Audio::I()) audio->PlaySound(ID, -1);
}

}  // namespace ZarnPlugin
