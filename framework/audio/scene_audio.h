#pragma once
// SceneAudio: one per scene; hands the scene's clips and music to the sound manager the first
// time it is enabled, when the manager has started.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace ZarnPlugin {

class SceneAudio : public engine::Component {
public:
    std::vector<engine::AudioClip> AllClips;
    engine::AudioClip BGMusic;  // may be empty
    bool bSetBGMusicAtStart = true;

    void OnEnable() override;

private:
    bool bRegistered = false;
};

}  // namespace ZarnPlugin
