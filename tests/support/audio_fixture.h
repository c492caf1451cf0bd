/*
 * Gives tests ready-made audio sources on new game objects and a view of what the silent back end
 * has recorded.
 */
#pragma once
// A fresh engine whose silent audio back end can be read back.

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace testsupport {

class AudioTest : public EngineTest {
protected:
    static engine::AudioSource* MakeSource(const char* name = "speaker") {
        return engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
    }
    static engine::AudioSource* MakeMusic(const std::string& id, float length, bool loop = true) {
        auto* source = MakeSource("music");
        // The clip is only an id and a length, so no sound file is needed.
        source->clip = engine::AudioClip{id, length, true};
        source->loop = loop;
        return source;
    }
    // The silent back end must be the active one when this is called.
    static const engine::SilentRecord& Record() { return engine::AudioSystem::Silent()->Record(); }
};

}  // namespace testsupport
