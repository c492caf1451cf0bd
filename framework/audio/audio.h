#pragma once
// Audio: effects by text id on one source, the scene's music on a second, both volumes kept in
// the preferences. The same id is not repeated faster than GlobalSoundDelayValue. One component
// on the persistent game instance, started once; afterwards reachable through Audio::I().
//
//     if (Audio::Exist()) Audio::I()->PlaySound("Coin", -1);   // -1: a random clip of the id
//
// Clips belong to an id by name: "S_Coin", "S_Coin_2" and "S_Coin_b" are all clips of "Coin".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/audio/i_audio.h"

namespace engine {
class AudioSource;
class Routine;
}  // namespace engine

namespace ZarnPlugin {

class SceneAudio;

class Audio : public engine::Component, public IAudio {
public:
    using ClipList = std::vector<engine::AudioClip>;

    static constexpr const char* SoundVolumeKey = "SOUND_VOLUME";
    static constexpr const char* MusicVolumeKey = "BG_MUSIC_VOLUME";
    static constexpr const char* LastActiveSFXVolumeKey = "LastActiveSFXVolume";
    static constexpr const char* LastActiveBGVolumeKey = "LastActiveBGVolume";

    engine::Ref<engine::AudioSource> SFXSource;
    engine::Ref<engine::AudioSource> MusicSource;
    // Sound id -> its clips in the scene's order; empty until a scene registers.
    std::optional<std::unordered_map<std::string, ClipList>> TypeClipTable;
    // Sound id -> time since scene load of its last play.
    std::optional<std::unordered_map<std::string, float>> SoundDelayTable =
        std::unordered_map<std::string, float>{};
    // Minimum gap between two plays of one id; at or below 0 the played clip's length.
    float GlobalSoundDelayValue = 0.1f;

    // The started instance; null until Init.
    [[nodiscard]] static Audio* I() { return Instance.Get(); }
    [[nodiscard]] static Audio* Get() { return I(); }
    [[nodiscard]] static bool Exist() { return static_cast<bool>(Instance); }

    void Init();
    // A scene's clips and music; every repeat gate opens again.
    void InitSoundTableForScene(const SceneAudio* Scene);

    bool PlaySound(const std::string& ID, std::int32_t Index) override;
    // That clip at once, without the repeat gate.
    void PlaySound(const engine::AudioClip& Clip);
    // PlaySound(ID, Index) after Seconds of scaled time.
    void PlaySoundWithDelay(const std::string& ID, std::int32_t Index, float Seconds);
    // With a music clip set: false stops it, true plays it unless music is off.
    void PlayBGMusic(bool bPlay);

    // The preference and the source's volume.
    void SetSFXVolume(float Volume);
    void SetMusicVolume(float Volume);
    // The preference only.
    [[nodiscard]] float SFXVolume() const;
    void SFXVolume(float Volume);
    [[nodiscard]] float BGMusicVolume() const;
    void BGMusicVolume(float Volume);
    [[nodiscard]] bool IsMuted() const;
    [[nodiscard]] bool IsMusicMuted() const;

    [[nodiscard]] static float LastActiveSFXVolume();
    static void LastActiveSFXVolume(float Volume);
    [[nodiscard]] static float LastActiveBGVolume();
    static void LastActiveBGVolume(float Volume);

    // True keeps the effects volume aside and turns effects off; false brings it back. Only the
    // preferences change; needs a started instance.
    static void ToggleSFXMute(bool bMute);
    // Silences both sources for a while (an advertisement) and gives each back the level it had;
    // a source whose preference is off is left alone. The preferences are not touched.
    void TemporaryDisableSounds(bool bDisable);

    // The clip at Index, or null when Index is outside the list.
    [[nodiscard]] static const engine::AudioClip* GetSoundByIndex(const ClipList& Clips, std::int32_t Index);
    // The id a clip name gives ("S_Coin_2" -> "Coin"); nothing for a name that gives none.
    [[nodiscard]] static std::optional<std::string> SoundIdOfClip(std::string_view ClipName);

    void OnDestroy() override;

private:
    engine::Routine PlaySoundAfter(std::string ID, std::int32_t Index, float Seconds);
    void ReportMissingId(const std::string& ID);

    // Whether the scene asked for its music: switching music back on resumes it.
    bool bSceneMusicWanted = false;
    bool bSoundsDisabled = false;
    float DisabledSFXLevel = 1;
    float DisabledMusicLevel = 1;
    std::unordered_set<std::string> ReportedMissingIds;

    static inline engine::Ref<Audio> Instance;
};

}  // namespace ZarnPlugin
