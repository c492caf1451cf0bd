#pragma once
// The sound manager on a persistent object with its two sources, over the silent back end,
// and a scene that hands it clips by name.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "framework/audio/audio.h"
#include "framework/audio/scene_audio.h"
#include "support/audio_fixture.h"

namespace audiotest {

class AudioManagerTest : public testsupport::AudioTest {
protected:
    // A fresh manager, as at start-up; Init reads the stored volumes into the sources.
    ZarnPlugin::Audio& MakeAudio(bool bInit = true) {
        auto* go = engine::GameObject::Create("GameInstance");
        engine::DontDestroyOnLoad(go);
        audio = go->AddComponent<ZarnPlugin::Audio>();
        audio->SFXSource = engine::GameObject::Create("SFXSource", go)->AddComponent<engine::AudioSource>();
        auto* music = engine::GameObject::Create("MusicSource", go)->AddComponent<engine::AudioSource>();
        music->loop = true;
        audio->MusicSource = music;
        if (bInit) audio->Init();
        return *audio;
    }
    // A scene's clips: each name a clip of 0.3 s.
    // Registered at once, as a scene's object wakes with its authored fields set.
    ZarnPlugin::SceneAudio* Scene(std::initializer_list<const char*> names, const char* music = "", bool atStart = true) {
        ZarnPlugin::SceneAudio* scene = nullptr;
        {
            engine::BuildScope authored;
            scene = engine::GameObject::Create("SceneAudio")->AddComponent<ZarnPlugin::SceneAudio>();
            for (const char* name : names) scene->AllClips.push_back(engine::AudioClip{name, 0.3f, true});
            if (*music) scene->BGMusic = engine::AudioClip{music, 8, true};
            scene->bSetBGMusicAtStart = atStart;
        }
        return scene;
    }
    static std::vector<std::string> Shots() {
        std::vector<std::string> ids;
        for (const auto& shot : Record().oneShots) ids.push_back(shot.id);
        return ids;
    }
    engine::AudioSource& Sfx() const { return *audio->SFXSource; }
    engine::AudioSource& Music() const { return *audio->MusicSource; }

    ZarnPlugin::Audio* audio = nullptr;
};

}  // namespace audiotest
