/*
 * Plays effects by id and one music clip per scene. The volume preferences are read afresh at each
 * query, while the sources hold copies that change only when Init, the Set...Volume methods or the
 * temporary silencing push them. Registering a scene builds the id table from clip names;
 * PlaySound then looks up an id and passes its clips and the shared delay table to SoundGate. Init
 * has to run before I() returns the instance, and a scene has to register before ids can play.
 */
#include "framework/audio/audio.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_manager.h"
#include "framework/audio/scene_audio.h"
#include "framework/audio/sound_gate.h"

namespace ZarnPlugin {

namespace {

using engine::PlayerPrefs;

// The game writes only 0 and 1; anything else that was stored still reads as a usable level.
float ReadVolume(const char* key) {
    const float stored = PlayerPrefs::GetFloat(key, 1);
    // NaN would pass both range comparisons below unchanged, so it is caught first.
    if (!std::isfinite(stored)) {
        engine::Debug::LogWarning(std::string("Unreadable volume in ") + key + ": using 1");
        return 1;
    }
    return stored < 0 ? 0.f : (stored > 1 ? 1.f : stored);
}

void WriteVolume(const char* key, float volume) {
    // Clamped like a read, but a non-finite volume is stored as 0, whereas a non-finite stored
    // value reads as 1.
    PlayerPrefs::SetFloat(key, std::isfinite(volume) ? (volume < 0 ? 0.f : (volume > 1 ? 1.f : volume)) : 0.f);
}

void SetSourceVolume(engine::AudioSource* source, float volume) {
    if (source) source->SetVolume(volume);
}

}  // namespace

void Audio::Init() {
    if (SoundDelayTable) SoundDelayTable->clear();
    else SoundDelayTable.emplace();
    SetSourceVolume(SFXSource.Get(), SFXVolume());
    SetSourceVolume(MusicSource.Get(), BGMusicVolume());
    Instance = this;
}

void Audio::OnDestroy() {
    // Destroying another Audio component must not clear the reference to the started one.
    if (Instance.Get() == this) Instance.Reset();
}

void Audio::InitSoundTableForScene(const SceneAudio* Scene) {
    // Both tables are replaced before the null check, so a failed registration leaves no clips of
    // the previous scene playable.
    TypeClipTable.emplace();
    SoundDelayTable.emplace();
    if (!Scene) {
        engine::Debug::LogError("Unable to load sounds for Current Scene! " + engine::SceneManager::ActiveSceneName(), this);
        return;
    }
    for (const engine::AudioClip& clip : Scene->AllClips) {
        if (!clip) continue;
        if (auto id = SoundIdOfClip(clip.id)) (*TypeClipTable)[*id].push_back(clip);
    }
    engine::AudioSource* music = MusicSource.Get();
    // Recorded before the source check and regardless of muting, since SetMusicVolume relies on it
    // to start the music later.
    bSceneMusicWanted = Scene->BGMusic && Scene->bSetBGMusicAtStart;
    if (!music) return;
    if (Scene->BGMusic) music->clip = Scene->BGMusic;
    if (bSceneMusicWanted) PlayBGMusic(true);
    else music->Stop();
}

bool Audio::PlaySound(const std::string& ID, std::int32_t Index) {
    engine::AudioSource* source = SFXSource.Get();
    // The mute test comes before the lookup, so unknown ids are not reported while effects are
    // off.
    if (!source || IsMuted() || !TypeClipTable) return false;
    const auto it = TypeClipTable->find(ID);
    if (it == TypeClipTable->end() || it->second.empty()) {
        ReportMissingId(ID);
        return false;
    }
    return SoundGate::PlayThrough(*source, it->second, Index, SoundDelayTable, ID, GlobalSoundDelayValue, this);
}

void Audio::PlaySound(const engine::AudioClip& Clip) {
    if (engine::AudioSource* source = SFXSource.Get()) source->PlayOneShot(Clip);
}

void Audio::PlaySoundWithDelay(const std::string& ID, std::int32_t Index, float Seconds) {
    StartCoroutine(PlaySoundAfter(ID, Index, Seconds));
}

// The id is taken by value because the coroutine outlives the call; a reference could dangle by
// the time it resumes. Mute and the clip table are checked after the wait, not when the sound was
// requested. A negative or non-finite delay counts as 0.
engine::Routine Audio::PlaySoundAfter(std::string ID, std::int32_t Index, float Seconds) {
    co_await engine::WaitForSeconds{std::isfinite(Seconds) && Seconds > 0 ? Seconds : 0.f};
    PlaySound(ID, Index);
}

void Audio::PlayBGMusic(bool bPlay) {
    engine::AudioSource* music = MusicSource.Get();
    if (!music || !music->clip) return;
    if (!bPlay) music->Stop();
    else if (!IsMusicMuted()) music->Play();
}

void Audio::SetSFXVolume(float Volume) {
    SFXVolume(Volume);
    // Reads the preference back so that the source gets the clamped level: a Volume of 3 sets it
    // to 1.
    SetSourceVolume(SFXSource.Get(), SFXVolume());
}

void Audio::SetMusicVolume(float Volume) {
    // Has to be read before the preference is overwritten, or the change from off to on could not
    // be seen.
    const bool wasOff = IsMusicMuted();
    BGMusicVolume(Volume);
    SetSourceVolume(MusicSource.Get(), BGMusicVolume());
    // Music switched back on plays again at once, not only from the next scene on.
    engine::AudioSource* music = MusicSource.Get();
    if (wasOff && !IsMusicMuted() && bSceneMusicWanted && music && !music->isPlaying()) PlayBGMusic(true);
}

float Audio::SFXVolume() const { return ReadVolume(SoundVolumeKey); }
void Audio::SFXVolume(float Volume) { WriteVolume(SoundVolumeKey, Volume); }
float Audio::BGMusicVolume() const { return ReadVolume(MusicVolumeKey); }
void Audio::BGMusicVolume(float Volume) { WriteVolume(MusicVolumeKey, Volume); }
// An exact comparison is enough, because reading clamps negative values to 0.
bool Audio::IsMuted() const { return SFXVolume() == 0; }
bool Audio::IsMusicMuted() const { return BGMusicVolume() == 0; }

float Audio::LastActiveSFXVolume() { return ReadVolume(LastActiveSFXVolumeKey); }
void Audio::LastActiveSFXVolume(float Volume) { WriteVolume(LastActiveSFXVolumeKey, Volume); }
float Audio::LastActiveBGVolume() { return ReadVolume(LastActiveBGVolumeKey); }
void Audio::LastActiveBGVolume(float Volume) { WriteVolume(LastActiveBGVolumeKey, Volume); }

void Audio::ToggleSFXMute(bool bMute) {
    Audio* audio = I();
    if (!audio) return;
    if (bMute) {
        LastActiveSFXVolume(audio->SFXVolume());
        audio->SFXVolume(0);
    } else {
        audio->SFXVolume(LastActiveSFXVolume());
    }
}

void Audio::TemporaryDisableSounds(bool bDisable) {
    engine::AudioSource* sfx = SFXSource.Get();
    engine::AudioSource* music = MusicSource.Get();
    if (bDisable) {
        // A second call while silenced must not take the silence for the level to return to.
        if (!bSoundsDisabled) {
            DisabledSFXLevel = sfx ? sfx->volume() : 1.f;
            DisabledMusicLevel = music ? music->volume() : 1.f;
        }
        bSoundsDisabled = true;
        // A source whose preference is off is not touched, here or when the sound comes back.
        if (!IsMuted()) SetSourceVolume(sfx, 0);
        if (!IsMusicMuted()) SetSourceVolume(music, 0);
        return;
    }
    // A level found at 0 under a preference that is on was not the player's: full volume.
    const float sfxLevel = bSoundsDisabled && DisabledSFXLevel > 0 ? DisabledSFXLevel : 1.f;
    const float musicLevel = bSoundsDisabled && DisabledMusicLevel > 0 ? DisabledMusicLevel : 1.f;
    // Cleared only after both levels are worked out, since both read it. Without a preceding
    // disable they come out as 1: a source silenced at 0.4 returns to 0.4, one never silenced goes
    // to full volume.
    bSoundsDisabled = false;
    if (!IsMuted()) SetSourceVolume(sfx, sfxLevel);
    if (!IsMusicMuted()) SetSourceVolume(music, musicLevel);
}

const engine::AudioClip* Audio::GetSoundByIndex(const ClipList& Clips, std::int32_t Index) {
    // PlaySound takes -1 as a random clip; here a negative index is refused before SoundGate sees
    // it.
    if (Index < 0) return nullptr;
    return SoundGate::PickClip(Clips, Index);
}

std::optional<std::string> Audio::SoundIdOfClip(std::string_view ClipName) {
    constexpr std::string_view prefix = "S_";
    if (!ClipName.starts_with(prefix)) return std::nullopt;
    // "S_Coin_2" leaves "Coin_2", cut at the underscore to "Coin". For "S_Coin" find returns npos
    // and substr keeps the whole rest. A bare "S_" gives no id.
    std::string_view rest = ClipName.substr(prefix.size());
    // "S__x" keeps "_x": only an underscore after the first character ends the id.
    if (!rest.empty() && rest.front() != '_') rest = rest.substr(0, rest.find('_'));
    if (rest.empty()) return std::nullopt;
    return std::string(rest);
}

void Audio::ReportMissingId(const std::string& ID) {
    // insert reports true only for a new id, so each id is warned about once in this component's
    // lifetime, across scenes too.
    if (ReportedMissingIds.insert(ID).second) engine::Debug::LogWarning("No sound clips for the id " + ID, this);
}

}  // namespace ZarnPlugin
