#pragma once
// AudioBackend: what the engine asks of a sound device. Two kinds of playing: one-shot effects,
// each on a free channel until it ends, and a single stream (the music) that a new start
// replaces. Volumes are 0..1.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AudioBackend {
public:
    AudioBackend() = default;
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    [[nodiscard]] virtual std::string_view Name() const noexcept = 0;

    // Reads a sound ahead of its first play; false when it cannot be read.
    virtual bool Load(const std::string& id, const std::filesystem::path& file) = 0;

    // Dropped when every effect channel is busy: a missed click beats a late one.
    virtual void PlayOneShot(const std::string& id, float volume) = 0;

    virtual void PlayMusic(const std::string& id, bool loop) = 0;
    virtual void StopMusic() = 0;
    [[nodiscard]] virtual bool IsMusicPlaying() const = 0;

    // The effects volume scales every one-shot, those already sounding included.
    virtual void SetEffectsVolume(float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;

    virtual void StopAll() = 0;
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
