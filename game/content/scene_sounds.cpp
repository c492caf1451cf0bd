/*
 * Sets up audio objects: a manager with separate effect and music sources, and a SceneAudio object
 * for each scene. The main scene's object is filled with effect clips and background music, while
 * the loading scene's gets none.
 */
#include "game/content/scene_sounds.h"

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "framework/audio/audio.h"
#include "framework/audio/play_audio.h"
#include "framework/audio/scene_audio.h"

namespace Tolvar::Content {

namespace {

// A catalogued clip with its length; without a catalogue (a test that registered none) just the
// id, which the silent back end records all the same.
engine::AudioClip SceneClip(const std::string& id) {
    if (engine::Assets::SoundFile(id)) return engine::AudioSystem::LoadClip(id);
    return engine::AudioClip{id};
}

// Each source gets a child object of its own, so effects and music can be set separately; here
// only the music source loops.
engine::AudioSource* AddSource(engine::GameObject& parent, const char* name, bool loop) {
    auto* source = engine::GameObject::Create(name, &parent)->AddComponent<engine::AudioSource>();
    source->loop = loop;
    return source;
}

}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<std::string>& MainSceneClipIds() {
    static const std::vector<std::string> ids = {
        "S_Click",        "S_Coin",          "S_Merge",     "S_Spawn",         "S_ObstacleCleared",
        "S_CollectSound", "S_LevelComplete", "S_Error",     "S_CardReveal",    "S_UpgradeClick",
        "S_SlotSpin",     "S_SlotWin",       "S_MiningLoop",
    };
    return ids;
}

ZarnPlugin::Audio* BuildAudioManager(engine::GameObject& InstanceObject) {
    auto* audio = InstanceObject.AddComponent<ZarnPlugin::Audio>();
    audio->SFXSource = AddSource(InstanceObject, "SFXSource", false);
    audio->MusicSource = AddSource(InstanceObject, "MusicSource", true);
    return audio;
}

void BuildLoadingSceneAudio() { engine::GameObject::Create("SceneAudio")->AddComponent<ZarnPlugin::SceneAudio>(); }

void BuildMainSceneAudio() {
    auto* scene = engine::GameObject::Create("SceneAudio")->AddComponent<ZarnPlugin::SceneAudio>();
    for (const std::string& id : MainSceneClipIds()) scene->AllClips.push_back(SceneClip(id));
    // The music goes in its own field and is not among the clip ids above.
    scene->BGMusic = SceneClip(MainMusic);
}

// Adds a new component on each call without looking for an existing one, so call it once per
// button.
ZarnPlugin::PlayAudio* AddButtonClickSound(engine::GameObject& Button) {
    auto* sound = Button.AddComponent<ZarnPlugin::PlayAudio>();
    sound->OnClickSound = ButtonClickSound;
    return sound;
}

}  // namespace Tolvar::Content
