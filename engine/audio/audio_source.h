#pragma once
// AudioSource: a component that plays sounds. PlayOneShot fires an effect and forgets it; Play
// runs the source's clip on the engine's one stream (the music), taking it over from any other
// source, and the stream follows this source's volume and mute while it plays.

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource final : public Component {
public:
    AudioClip clip;
    bool loop = false;

    [[nodiscard]] float volume() const noexcept { return volumeLevel; }
    void SetVolume(float volume);  // clamped to 0..1
    [[nodiscard]] bool mute() const noexcept { return muted; }
    void SetMute(bool on);

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip& shot, float volumeScale = 1);
    void PlayOneShot(const std::string& id, float volumeScale = 1);

    [[nodiscard]] bool isPlaying() const;
    // Seconds into the clip while playing (wrapping when it loops), else 0.
    [[nodiscard]] float time() const;

    void OnDisable() override;

private:
    float volumeLevel = 1;
    bool muted = false;
};

}  // namespace engine
