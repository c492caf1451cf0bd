/*
 * Turns each audio request into an entry or setting in one record, and separately tracks the
 * current music stream so that a stop can name the track it ended.
 */
#include "engine/audio/silent_backend.h"

namespace engine {

void SilentBackend::ClearRecord() {
    record.loads.clear();
    record.oneShots.clear();
    record.music.clear();
    record.stopAllCount = 0;
}

bool SilentBackend::Load(const std::string& id, const std::filesystem::path& file) {
    record.loads.push_back(id);
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

SilentBackend::SilentBackend() { record.oneShots.reserve(KeptOneShots); }

void SilentBackend::PlayOneShot(const std::string& id, float volume) {
    auto& shots = record.oneShots;
    // At 4096 entries the oldest 2048 go together, so the shifting is paid once per 2048 shots and
    // the reserved storage need not grow.
    if (shots.size() >= KeptOneShots) shots.erase(shots.begin(), shots.begin() + KeptOneShots / 2);
    shots.push_back({id, volume});
}

void SilentBackend::PlayMusic(const std::string& id, bool loop) {
    musicId = id;
    musicLoop = loop;
    musicPlaying = true;
    record.music.push_back({id, loop, true});
}

void SilentBackend::StopMusic() {
    record.music.push_back({musicId, musicLoop, false});
    musicPlaying = false;
}

void SilentBackend::StopAll() {
    ++record.stopAllCount;
    // StopMusic records a stop even when nothing plays, so this test keeps idle calls out of the
    // music history.
    if (musicPlaying) StopMusic();
}

}  // namespace engine
