/*
 * Checks a component's play requests and passes them to AudioSystem, which holds the shared
 * stream. Volume and mute are kept here; each change is pushed on, and it reaches the back end
 * only if this source owns the stream. One-shots take their level when fired, so later changes to
 * the source do not touch them.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/log.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volumeLevel = volume > 0 ? (volume < 1 ? volume : 1.f) : 0.f;  // NaN reads as silence
    AudioSystem::RefreshStreamVolume(*this);
}

void AudioSource::SetMute(bool on) {
    muted = on;
    AudioSystem::RefreshStreamVolume(*this);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return;
    }
    if (!clip) return;
    AudioSystem::PlayStream(*this);
}

void AudioSource::Stop() { AudioSystem::StopStream(*this); }

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
    if (!shot) {
        Debug::LogWarning("PlayOneShot was called with a null audio clip", this);
        return;
    }
    PlayOneShot(shot.id, volumeScale);
}

void AudioSource::PlayOneShot(const std::string& id, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return;
    }
    // Written as a negated comparison so that a NaN scale is dropped as well.
    if (muted || id.empty() || !(volumeScale > 0)) return;
    // The product may exceed 1 and is clamped by PlayEffect: level 0.5 with scale 3 gives 1.5,
    // played at 1.
    AudioSystem::PlayEffect(id, volumeLevel * volumeScale);
}

bool AudioSource::isPlaying() const { return AudioSystem::StreamPlaying(*this); }

float AudioSource::time() const { return isPlaying() ? AudioSystem::StreamTime(*this) : 0.f; }

// A disabled or destroyed source falls silent.
void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
