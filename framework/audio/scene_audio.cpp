/*
 * Registers itself with the audio manager on the first enable; later enables do nothing.
 */
#include "framework/audio/scene_audio.h"

#include "framework/audio/audio.h"

namespace ZarnPlugin {

void SceneAudio::OnEnable() {
    if (bRegistered) return;
    bRegistered = true;
    if (Audio* audio = Audio::I()) audio->InitSoundTableForScene(this);
}

}  // namespace ZarnPlugin
