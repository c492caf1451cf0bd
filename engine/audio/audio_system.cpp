/*
 * Routes effects and the single music stream to whichever back end is installed, creating a silent
 * one on first need. Install is the one place a back end is swapped: it ends the stream, forgets
 * which sounds were handed over and passes on volume and pause. Sounds reach the back end through
 * Prepare, from a clip load or a first play. The stream's owner is known by its life block, and
 * its position is worked out from unscaled time less the pauses, not asked of the device.
 */
#include "engine/audio/audio_system.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/silent_backend.h"
#include "engine/core/object.h"
#include "engine/log.h"
#include "engine/time/time.h"

namespace engine {

namespace {

struct Stream {
    std::shared_ptr<ObjectLife> owner;  // kept, so the owner's identity is never reused
    const AudioSource* source = nullptr;  // read only while the owner is alive
    AudioClip clip;
    bool loop = false;
    float startedAt = 0;  // unscaled time
    float pausedFor = 0;  // listener pause since the start
};

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    // Points into backend when that is the silent one and is null otherwise; it owns nothing and
    // must change together with backend.
    SilentBackend* silent = nullptr;
    std::unordered_map<std::string, bool> prepared;  // id -> the back end holds it
    float globalVolume = 1;
    bool listenerPaused = false;
    float pauseBegan = 0;
    Stream stream;
};

AudioState& S() {
    static AudioState state;
    return state;
}

float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1.f) : 0.f; }

// Compares life blocks rather than source addresses, since a new source could be placed where a
// dead one was.
bool Owns(const AudioSource& source) {
    const auto& owner = S().stream.owner;
    return owner && owner.get() == source.Life().get();
}

float StreamVolume(const AudioSource& source) { return source.mute() ? 0.f : source.volume() * S().globalVolume; }

// Hands a catalogue sound to the back end once. Ids the catalogue does not know are left for
// the back end to report: a test's made-up clip is not an error.
void Prepare(const std::string& id) {
    auto& s = S();
    if (s.prepared.contains(id)) return;
    const auto file = Assets::SoundFile(id);
    if (!file) return;
    // A failed load is recorded as false and not tried again until another back end is installed.
    s.prepared[id] = s.backend->Load(id, *file);  // callers made sure there is one
}

// Works on the state directly and never through Current(), which itself calls this while no back
// end exists. The prepared table is emptied because the new back end holds none of the old one's
// samples.
void Install(std::unique_ptr<AudioBackend> backend, SilentBackend* silent) {
    auto& s = S();
    if (s.backend && s.stream.owner) s.backend->StopMusic();
    s.stream = Stream{};
    s.backend.reset();  // a device closes before another may open
    s.backend = std::move(backend);
    s.silent = silent;
    s.prepared.clear();
    s.backend->SetEffectsVolume(s.globalVolume);
    // No source owns the stream at this point, so only the global volume applies; PlayStream later
    // sets the owner's share.
    s.backend->SetMusicVolume(s.globalVolume);
    s.backend->SetPaused(s.listenerPaused);
}

// Silent until someone picks a back end.
AudioBackend& Current() {
    auto& s = S();
    if (!s.backend) {
        auto backend = std::make_unique<SilentBackend>();
        SilentBackend* silent = backend.get();
        Install(std::move(backend), silent);
    }
    return *s.backend;
}

}  // namespace

void AudioSystem::Use(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        UseSilent();
        return;
    }
    // Taken before the move below, which leaves backend empty.
    auto* silent = dynamic_cast<SilentBackend*>(backend.get());
    Install(std::move(backend), silent);
}

SilentBackend& AudioSystem::UseSilent() {
    auto backend = std::make_unique<SilentBackend>();
    SilentBackend& silent = *backend;
    Install(std::move(backend), &silent);
    return silent;
}

bool AudioSystem::UseDevice() {
    // It also leaves a working silent back end in place should opening fail.
    UseSilent();  // releases a device we already hold
    std::string error;
    auto device = SdlMixerBackend::Open(error);
    if (!device) {
        Debug::Log("No audio device (" + error + "): playing silently");
        return false;
    }
    Install(std::move(device), nullptr);
    return true;
}

AudioBackend& AudioSystem::Backend() { return Current(); }

SilentBackend* AudioSystem::Silent() {
    Current();
    return S().silent;
}

float AudioSystem::GlobalVolume() { return S().globalVolume; }

void AudioSystem::SetGlobalVolume(float volume) {
    auto& s = S();
    s.globalVolume = Clamp01(volume);
    Current().SetEffectsVolume(s.globalVolume);
    // The source pointer may be followed only while its owner is alive; a dead owner's stream
    // keeps the level it had.
    if (s.stream.owner && s.stream.owner->alive) Current().SetMusicVolume(StreamVolume(*s.stream.source));
}

bool AudioSystem::ListenerPaused() { return S().listenerPaused; }

void AudioSystem::SetListenerPaused(bool paused) {
    auto& s = S();
    // Repeating the same state must change nothing: a second pause would move pauseBegan forward
    // and lose the time already paused.
    if (s.listenerPaused == paused) return;
    s.listenerPaused = paused;
    const float now = Time::unscaledTime();
    if (paused) s.pauseBegan = now;
    else s.stream.pausedFor += now - s.pauseBegan;
    Current().SetPaused(paused);
}

AudioClip AudioSystem::LoadClip(const std::string& id) {
    // Failures return this clip with its id set, length 0 and loaded false, so it still tests true
    // as a clip.
    AudioClip clip{id};
    const auto file = Assets::SoundFile(id);
    if (!file) {
        Debug::LogError("Unable to load sound: " + id);
        return clip;
    }
    const auto seconds = ReadWavSeconds(*file);
    if (!seconds) {
        Debug::LogError("Not a WAV sound: " + id);
        return clip;
    }
    clip.length = *seconds;
    Current();
    Prepare(id);
    // Prepare has left an entry by now, because the file was found above.
    clip.loaded = S().prepared[id];
    return clip;
}

int AudioSystem::RegisterCatalogue() {
    Assets::RegisterText(CatalogueAddress, "sounds.json");
    const auto text = Assets::ReadText(CatalogueAddress);
    if (!text) {
        Debug::LogError("The sound catalogue sounds.json is missing");
        return 0;
    }
    // With exceptions turned off, malformed text gives a discarded value, which the object check
    // below rejects.
    const auto catalogue = nlohmann::json::parse(*text, nullptr, false);
    if (!catalogue.is_object()) {
        Debug::LogError("The sound catalogue sounds.json is not a JSON object");
        return 0;
    }
    int count = 0;
    // A bad entry is logged and skipped without stopping the rest, and is not counted.
    for (const auto& [id, file] : catalogue.items()) {
        if (id.empty() || !file.is_string()) {
            Debug::LogError("Sound catalogue entry \"" + id + "\" needs a file name");
            continue;
        }
        const auto& relative = file.get_ref<const std::string&>();
        const auto path = Assets::ResolveData(relative);
        std::error_code ec;
        if (!path || !std::filesystem::is_regular_file(*path, ec)) {
            Debug::LogError("Sound " + id + ": no file " + relative + " in the data folder");
            continue;
        }
        Assets::RegisterSound(id, relative);
        ++count;
    }
    return count;
}

void AudioSystem::ResetForTests() {
    // The fields are reset before UseSilent, because Install copies them into the new back end.
    auto& s = S();
    s.globalVolume = 1;
    s.listenerPaused = false;
    s.pauseBegan = 0;
    UseSilent();
}

void AudioSystem::PlayEffect(const std::string& id, float volume) {
    auto& s = S();
    if (s.listenerPaused) return;
    volume = Clamp01(volume);
    if (volume <= 0) return;
    AudioBackend& backend = Current();
    Prepare(id);
    backend.PlayOneShot(id, volume);
}

void AudioSystem::PlayStream(const AudioSource& source) {
    auto& s = S();
    AudioBackend& backend = Current();
    Prepare(source.clip.id);
    // Replacing the whole record takes the stream from any earlier owner, whose Stop then does
    // nothing. Clip and loop are copied, so editing the source's fields later does not affect what
    // is playing.
    s.stream = Stream{source.Life(), &source, source.clip, source.loop, Time::unscaledTime(), 0};
    // A stream started during a pause counts only the pause after its start. Paused at 10, started
    // at 14 and resumed at 20, it has pausedFor 6 and elapsed 20 - 14 - 6 = 0; counting from 10
    // would hold its clock at 0 until 24.
    if (s.listenerPaused) s.pauseBegan = s.stream.startedAt;
    backend.SetMusicVolume(StreamVolume(source));
    backend.PlayMusic(source.clip.id, source.loop);
}

void AudioSystem::StopStream(const AudioSource& source) {
    if (!Owns(source)) return;
    auto& s = S();
    s.stream = Stream{};
    Current().StopMusic();
}

void AudioSystem::RefreshStreamVolume(const AudioSource& source) {
    if (Owns(source)) Current().SetMusicVolume(StreamVolume(source));
}

bool AudioSystem::StreamPlaying(const AudioSource& source) {
    if (!Owns(source) || !Current().IsMusicPlaying()) return false;
    // A device knows when a one-off stream ends; the silent back end learns it from the clock.
    const auto& stream = S().stream;
    // Looping clips and clips of unknown length rely on the back end's answer alone; others also
    // end once the clock reaches their length.
    return stream.loop || stream.clip.length <= 0 || StreamTime(source) < stream.clip.length;
}

float AudioSystem::StreamTime(const AudioSource& source) {
    if (!Owns(source)) return 0;
    const auto& s = S();
    // During a pause the clock is frozen at its beginning, as pausedFor grows only on resume.
    // Started at 10, paused at 12 and resumed at 15, a stream at 16 has elapsed 16 - 10 - 3 = 3.
    const float now = s.listenerPaused ? s.pauseBegan : Time::unscaledTime();
    const float elapsed = std::max(0.f, now - s.stream.startedAt - s.stream.pausedFor);
    const float length = s.stream.clip.length;
    if (length <= 0) return elapsed;
    // With length 8 and 19 seconds elapsed, a loop reports 3 and a one-off reports 8.
    return s.stream.loop ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

}  // namespace engine
