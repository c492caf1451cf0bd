#pragma once
// Where the fonts are: DejaVu Sans (regular and bold) for text, Noto Color Emoji for glyph
// sprites. fontconfig is asked first; the distributions' usual folders are the fallback.

#include <string>
#include <vector>

namespace engine {

struct FontFiles {
    std::string regular;  // empty when not found
    std::string bold;
    std::string emoji;

    // Looked up once per process.
    static const FontFiles& Located();

    // fontconfig's answer for a pattern, kept only when it really is the family asked for
    // (fc-match always answers something, often a stand-in without Cyrillic or colour).
    [[nodiscard]] static std::string AskFontconfig(const std::string& pattern, const std::string& family, bool bold);
    [[nodiscard]] static std::string FirstExisting(const std::vector<std::string>& candidates);
};

}  // namespace engine
