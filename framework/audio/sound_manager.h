#pragma once
// SoundManager: the older sound manager, keyed by integer ids with lists of clips and integer
// on/off preferences. The game never starts it, so SoundManager::I() stays null and nothing
// plays through it; the buttons' click decoration asks it all the same.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/connection.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
class Routine;
}  // namespace engine

namespace ZarnPlugin {

class SoundManager : public engine::Component {
public:
    using ClipList = std::vector<engine::AudioClip>;
    using SoundsTable = std::unordered_map<std::int32_t, ClipList>;

    engine::Ref<engine::AudioSource> SFXSource;
    engine::Ref<engine::AudioSource> MusicSource;
    std::optional<SoundsTable> SoundTable;
    std::optional<std::unordered_map<std::int32_t, float>> SoundDelayTable =
        std::unordered_map<std::int32_t, float>{};
    float GlobalSoundDelayValue = 0.2f;

    [[nodiscard]] static SoundManager* I() { return Instance.Get(); }
    [[nodiscard]] static bool Exist() { return static_cast<bool>(Instance); }

    // Reads the two switches into the sources and forgets the repeat gates at every scene load.
    void Init();
    void SetSoundsTable(SoundsTable Table, const engine::AudioClip& Music);
    bool PlaySound(std::int32_t ID, std::int32_t Index);
    void PlaySoundWithDelay(std::int32_t ID, std::int32_t Index, float Seconds);
    void SwitchMuteSFX();
    void SwitchMuteMusic();
    void TemporaryDisableSounds(bool bDisable);
    [[nodiscard]] static const engine::AudioClip* GetRandom(const ClipList& Clips);

    void OnDestroy() override;

private:
    engine::Routine PlaySoundAfter(std::int32_t ID, std::int32_t Index, float Seconds);
    void SceneManager_sceneLoaded(const std::string& SceneName);

    engine::ScopedConnection SceneEvents;
    static inline engine::Ref<SoundManager> Instance;
};

}  // namespace ZarnPlugin
