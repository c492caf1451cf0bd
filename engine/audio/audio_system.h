#pragma once
// AudioSystem: the one back end every AudioSource plays through, the listener's global volume
// and pause, clip loading and the sound catalogue (data/sounds.json). Until told otherwise it
// is silent, which is what tests and headless runs want.

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSource;
class SilentBackend;

class AudioSystem {
public:
    // The address of the catalogue among the text resources.
    static constexpr const char* CatalogueAddress = "sounds.json";

    // Null means the silent back end. The stream stops; volumes and pause carry over.
    static void Use(std::unique_ptr<AudioBackend> backend);
    static SilentBackend& UseSilent();
    // The sound card; without one, an info line and the silent back end (false).
    static bool UseDevice();
    [[nodiscard]] static AudioBackend& Backend();
    [[nodiscard]] static SilentBackend* Silent();  // null unless the silent back end is in use

    [[nodiscard]] static float GlobalVolume();
    static void SetGlobalVolume(float volume);  // clamped to 0..1
    // While paused everything holds, and new effects are dropped rather than saved for later.
    [[nodiscard]] static bool ListenerPaused();
    static void SetListenerPaused(bool paused);

    // A clip for a catalogue id, its length read from the file and its samples handed to the
    // back end; not loaded (and an error logged) when the id or its file is missing.
    [[nodiscard]] static AudioClip LoadClip(const std::string& id);
    // Registers every sound of data/sounds.json with the assets; returns how many.
    static int RegisterCatalogue();

    // A fresh silent back end with an empty record, full volume, not paused.
    static void ResetForTests();

private:
    friend class AudioSource;
    static void PlayEffect(const std::string& id, float volume);
    static void PlayStream(const AudioSource& source);
    static void StopStream(const AudioSource& source);
    static void RefreshStreamVolume(const AudioSource& source);
    [[nodiscard]] static bool StreamPlaying(const AudioSource& source);
    [[nodiscard]] static float StreamTime(const AudioSource& source);
};

}  // namespace engine
