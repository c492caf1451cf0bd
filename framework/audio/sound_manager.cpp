/*
 * Plays clips by integer id through the shared repeat gate and keeps one on/off preference for
 * effects and one for music, applied as source volumes of 0 or 1. Init registers the instance,
 * readies the delay table and listens for scene loads; OnDestroy undoes the listening and the
 * registration. PlaySound returns false until a sound table has been set, and the delayed variant
 * ends in the same call.
 */
#include "framework/audio/sound_manager.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/prefs/player_prefs.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_manager.h"
#include "framework/audio/sound_gate.h"

namespace ZarnPlugin {

namespace {

using engine::PlayerPrefs;

constexpr const char* SoundKey = "SOUND_VOLUME";
constexpr const char* MusicKey = "BG_MUSIC_VOLUME";

// Stored as 0 or 1; anything else counts as on.
std::int32_t ReadSwitch(const char* key) { return PlayerPrefs::GetInt(key, 1) == 0 ? 0 : 1; }

void SetSourceVolume(engine::AudioSource* source, float volume) {
    if (source) source->SetVolume(volume);
}

}  // namespace

void SoundManager::Init() {
    Instance = this;
    if (SoundDelayTable) SoundDelayTable->clear();
    else SoundDelayTable.emplace();
    SetSourceVolume(SFXSource.Get(), static_cast<float>(ReadSwitch(SoundKey)));
    SetSourceVolume(MusicSource.Get(), static_cast<float>(ReadSwitch(MusicKey)));
    // Init can run again on the same object; the check keeps the handler from being added twice.
    if (!SceneEvents.Connected()) SceneEvents = engine::SceneManager::sceneLoaded.Add<&SoundManager::SceneManager_sceneLoaded>(this);
}

void SoundManager::OnDestroy() {
    SceneEvents.Disconnect();
    // Another instance may be the registered one, and destroying this one must not clear it.
    if (Instance.Get() == this) Instance.Reset();
}

void SoundManager::SceneManager_sceneLoaded(const std::string& /*SceneName*/) {
    // Noted times count from the level's load. An entry of 300 kept into a new scene would block
    // its id until the new clock passed 300 plus the delay.
    if (SoundDelayTable) SoundDelayTable->clear();
}

void SoundManager::SetSoundsTable(SoundsTable Table, const engine::AudioClip& Music) {
    SoundTable = std::move(Table);
    engine::AudioSource* music = MusicSource.Get();
    // The sound table is already replaced at this point; without a clip or a source only the music
    // is left as it was.
    if (!Music || !music) return;
    music->clip = Music;
    music->Play();
}

bool SoundManager::PlaySound(std::int32_t ID, std::int32_t Index) {
    engine::AudioSource* source = SFXSource.Get();
    // A muted call leaves before the gate, so it notes no time and cannot hold back a later play.
    if (!source || ReadSwitch(SoundKey) == 0 || !SoundTable) return false;
    const auto it = SoundTable->find(ID);
    if (it == SoundTable->end()) return false;
    return SoundGate::PlayThrough(*source, it->second, Index, SoundDelayTable, ID, GlobalSoundDelayValue, this);
}

void SoundManager::PlaySoundWithDelay(std::int32_t ID, std::int32_t Index, float Seconds) {
    StartCoroutine(PlaySoundAfter(ID, Index, Seconds));
}

engine::Routine SoundManager::PlaySoundAfter(std::int32_t ID, std::int32_t Index, float Seconds) {
    // NaN, infinite and negative waits all become 0. The preference, the table and the gate are
    // checked after the wait, not when the delayed play was requested.
    co_await engine::WaitForSeconds{std::isfinite(Seconds) && Seconds > 0 ? Seconds : 0.f};
    PlaySound(ID, Index);
}

void SoundManager::SwitchMuteSFX() {
    // ReadSwitch yields only 0 or 1, so the subtraction flips it: a stored 5 reads as 1 and is
    // written back as 0.
    const std::int32_t on = 1 - ReadSwitch(SoundKey);
    PlayerPrefs::SetInt(SoundKey, on);
    SetSourceVolume(SFXSource.Get(), static_cast<float>(on));
}

void SoundManager::SwitchMuteMusic() {
    const std::int32_t on = 1 - ReadSwitch(MusicKey);
    PlayerPrefs::SetInt(MusicKey, on);
    engine::AudioSource* music = MusicSource.Get();
    SetSourceVolume(music, static_cast<float>(on));
    // Switching off only silences the source; switching on also calls Play on it.
    if (on && music) music->Play();
}

// Changes volumes only; the stored preferences keep their values.
void SoundManager::TemporaryDisableSounds(bool bDisable) {
    if (ReadSwitch(SoundKey) == 0) return;
    const float level = bDisable ? 0.f : 1.f;
    SetSourceVolume(SFXSource.Get(), level);
    SetSourceVolume(MusicSource.Get(), level);
}

const engine::AudioClip* SoundManager::GetRandom(const ClipList& Clips) { return SoundGate::PickClip(Clips, -1); }

}  // namespace ZarnPlugin
