#pragma once
// AudioClip: a sound named by its catalogue id. The id doubles as the clip's name, which is
// what the game's sound tables are keyed on; the sample data lives in the back end.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct AudioClip {
    std::string id;
    float length = 0;     // seconds
    bool loaded = false;  // the back end holds its samples

    // An empty clip is the "no clip" of an unset field.
    explicit operator bool() const noexcept { return !id.empty(); }
};

// The playing time of a PCM WAV file, from its header alone; nothing when it is not one.
[[nodiscard]] std::optional<float> ReadWavSeconds(const std::filesystem::path& file);

}  // namespace engine
