/*
 * Plays effects and music as fully loaded chunks on SDL_mixer channels, with the first channel
 * kept for music. Open brings up SDL audio and the mixer and is refused while another instance
 * holds them; the destructor undoes both. Load must come before play, since playing only looks
 * chunks up. Each channel's own shot volume is remembered, so a new effects volume can be applied
 * to sounds already running.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/log.h"

namespace engine {

namespace {

constexpr int MusicChannel = 0;
// Valid channels run from 0 to 16; effects use 1 to 16.
constexpr int ChannelCount = 17;  // the music's and sixteen for effects
constexpr int EffectsGroup = 1;

bool deviceOpen = false;

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const noexcept { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

// Scales 0..1 to the mixer's integer range, whose top is 128, so 0.5 becomes 64.
int ToMixVolume(float volume) {
    if (!(volume > 0)) return 0;  // NaN too
    if (volume >= 1) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1.f) : 0.f; }

}  // namespace

struct SdlMixerBackend::Device {
    std::unordered_map<std::string, ChunkPtr> chunks;  // null: the file would not load
    std::unordered_set<std::string> reportedMissing;
    std::array<float, ChannelCount> shotVolume{};
    float effectsVolume = 1;
    float musicVolume = 1;
    bool paused = false;

    // A null entry is a load that failed and was logged then, so it returns silently; an id with
    // no entry at all is warned about once.
    Mix_Chunk* Find(const std::string& id) {
        const auto it = chunks.find(id);
        if (it != chunks.end()) return it->second.get();
        if (reportedMissing.insert(id).second) Debug::LogWarning("Sound was never loaded: " + id);
        return nullptr;
    }
};

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
    if (deviceOpen) {
        error = "the audio device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        // Gives back the subsystem started just above, so a failed open leaves nothing held.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    deviceOpen = true;
    Mix_AllocateChannels(ChannelCount);
    // Keeps the music channel out of the mixer's own choice of a free channel.
    Mix_ReserveChannels(1);
    Mix_GroupChannels(MusicChannel + 1, ChannelCount - 1, EffectsGroup);
    return std::make_unique<SdlMixerBackend>(Key{}, std::make_unique<Device>());
}

SdlMixerBackend::SdlMixerBackend(Key, std::unique_ptr<Device> device) : device(std::move(device)) {}

SdlMixerBackend::~SdlMixerBackend() {
    // Playback stops first, so no channel is still reading a chunk when it is freed.
    Mix_HaltChannel(-1);
    device->chunks.clear();  // before the device closes
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

bool SdlMixerBackend::Load(const std::string& id, const std::filesystem::path& file) {
    // A failed load is stored as null and answers false from here on, without reading the file or
    // logging again.
    if (const auto it = device->chunks.find(id); it != device->chunks.end()) return it->second != nullptr;
    ChunkPtr chunk(Mix_LoadWAV(file.c_str()));
    if (!chunk) Debug::LogError("Unable to load sound " + id + ": " + Mix_GetError());
    const bool ok = chunk != nullptr;
    device->chunks.emplace(id, std::move(chunk));
    return ok;
}

void SdlMixerBackend::PlayOneShot(const std::string& id, float volume) {
    if (device->paused) return;
    Mix_Chunk* chunk = device->Find(id);
    if (!chunk) return;
    const int channel = Mix_GroupAvailable(EffectsGroup);
    // The mixer answers -1 when no channel of the group is free, and the shot is dropped.
    if (channel <= MusicChannel || channel >= ChannelCount) return;
    // The volume is set before the start, so no sample plays at the previous shot's level.
    const auto slot = static_cast<std::size_t>(channel);
    device->shotVolume[slot] = Clamp01(volume);
    // Shot 0.5 under effects volume 0.5 gives 0.25, which is 32 for the mixer.
    Mix_Volume(channel, ToMixVolume(device->shotVolume[slot] * device->effectsVolume));
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlMixerBackend::PlayMusic(const std::string& id, bool loop) {
    Mix_Chunk* chunk = device->Find(id);
    if (!chunk) {
        // The earlier music stops even when the new one is unavailable, so it does not play on
        // under a stream that has replaced it.
        Mix_HaltChannel(MusicChannel);
        return;
    }
    Mix_Volume(MusicChannel, ToMixVolume(device->musicVolume));
    // A count of -1 repeats without end; 0 plays once.
    Mix_PlayChannel(MusicChannel, chunk, loop ? -1 : 0);
    // Music started during a pause is held at once and begins when SetPaused(false) resumes all
    // channels.
    if (device->paused) Mix_Pause(MusicChannel);
}

void SdlMixerBackend::StopMusic() { Mix_HaltChannel(MusicChannel); }

// The mixer counts a paused channel as playing, so this stays true through a pause.
bool SdlMixerBackend::IsMusicPlaying() const { return Mix_Playing(MusicChannel) != 0; }

void SdlMixerBackend::SetEffectsVolume(float volume) {
    device->effectsVolume = Clamp01(volume);
    // Idle channels are updated too, which is harmless because PlayOneShot sets the volume again
    // before each start.
    for (int channel = MusicChannel + 1; channel < ChannelCount; ++channel)
        Mix_Volume(channel, ToMixVolume(device->shotVolume[static_cast<std::size_t>(channel)] * device->effectsVolume));
}

void SdlMixerBackend::SetMusicVolume(float volume) {
    device->musicVolume = Clamp01(volume);
    Mix_Volume(MusicChannel, ToMixVolume(device->musicVolume));
}

void SdlMixerBackend::StopAll() { Mix_HaltChannel(-1); }

void SdlMixerBackend::SetPaused(bool paused) {
    device->paused = paused;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace engine
