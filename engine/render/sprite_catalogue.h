#pragma once
// data/sprites.json: each sprite address drawn either as an emoji glyph (with a tint) or as a
// PNG file under data/sprites/, with optional nine-slice borders. A broken entry is logged and
// skipped; the rest still load.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine {

// The parts of a sprite that keep their size when a sliced image grows: picture pixels from
// each edge of the full-size picture.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    [[nodiscard]] bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct SpriteLook {
    std::string glyph;                // an emoji sequence, or empty
    Color tint = Color::white();      // multiplies the glyph's colours
    std::filesystem::path file;       // resolved PNG path, or empty
    SpriteBorder border;              // "border": [left, bottom, right, top]; none by default
};

class SpriteCatalogue {
public:
    // The data folder's sprites.json; a missing or unreadable file is an error in the log.
    static SpriteCatalogue Load();
    static SpriteCatalogue Parse(std::string_view json, std::string_view source = "sprites.json");

    [[nodiscard]] const SpriteLook* Find(const std::string& id) const;
    [[nodiscard]] std::size_t size() const noexcept { return looks.size(); }

    // Every address becomes a catalogue sprite, so LoadSpriteAsync finds it headless too.
    void RegisterWithAssets() const;

private:
    std::unordered_map<std::string, SpriteLook> looks;
};

// "#RRGGBB" or "#RRGGBBAA".
[[nodiscard]] bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine
