#pragma once
// SilentBackend: plays nothing and remembers everything it was asked, for tests and headless runs.

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

struct SilentRecord {
    struct OneShot {
        std::string id;
        float volume;
        friend bool operator==(const OneShot&, const OneShot&) = default;
    };
    struct Music {
        std::string id;
        bool loop;
        bool started;  // false: the stream was stopped
        friend bool operator==(const Music&, const Music&) = default;
    };

    std::vector<std::string> loads;
    std::vector<OneShot> oneShots;  // the newest few thousand: a headless run may play for hours
    std::vector<Music> music;  // every start and stop, in order
    int stopAllCount = 0;
    float effectsVolume = 1;
    float musicVolume = 1;
    bool paused = false;
};

class SilentBackend final : public AudioBackend {
public:
    static constexpr std::size_t KeptOneShots = 4096;

    SilentBackend();
    [[nodiscard]] std::string_view Name() const noexcept override { return "silent"; }

    [[nodiscard]] const SilentRecord& Record() const noexcept { return record; }
    // Forgets the history; volumes, pause and the playing stream stay as they are.
    void ClearRecord();

    bool Load(const std::string& id, const std::filesystem::path& file) override;
    void PlayOneShot(const std::string& id, float volume) override;
    void PlayMusic(const std::string& id, bool loop) override;
    void StopMusic() override;
    [[nodiscard]] bool IsMusicPlaying() const override { return musicPlaying; }
    void SetEffectsVolume(float volume) override { record.effectsVolume = volume; }
    void SetMusicVolume(float volume) override { record.musicVolume = volume; }
    void StopAll() override;
    void SetPaused(bool paused) override { record.paused = paused; }

private:
    SilentRecord record;
    std::string musicId;
    bool musicLoop = false;
    bool musicPlaying = false;
};

}  // namespace engine
