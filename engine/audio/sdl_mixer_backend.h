#pragma once
// SdlMixerBackend: the sound card through SDL2_mixer at 44.1 kHz stereo. Sounds are decoded once
// and kept by id; effects take any free channel, and the music loops on a channel of its own.

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

class SdlMixerBackend final : public AudioBackend {
    struct Key {};

public:
    // Null, with the reason in error, when no device will open (or one is open already).
    [[nodiscard]] static std::unique_ptr<SdlMixerBackend> Open(std::string& error);

    struct Device;
    SdlMixerBackend(Key, std::unique_ptr<Device> device);
    ~SdlMixerBackend() override;

    [[nodiscard]] std::string_view Name() const noexcept override { return "sdl-mixer"; }

    bool Load(const std::string& id, const std::filesystem::path& file) override;
    void PlayOneShot(const std::string& id, float volume) override;
    void PlayMusic(const std::string& id, bool loop) override;
    void StopMusic() override;
    [[nodiscard]] bool IsMusicPlaying() const override;
    void SetEffectsVolume(float volume) override;
    void SetMusicVolume(float volume) override;
    void StopAll() override;
    void SetPaused(bool paused) override;

private:
    std::unique_ptr<Device> device;
};

}  // namespace engine
