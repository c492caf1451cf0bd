#pragma once
// Text: a label drawn inside its rectangle. Not a raycast target unless asked.

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // One line that would be wider than its rectangle is drawn smaller, down to the minimum.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;  // canvas units

    // What the renderer last measured: the width of that text at that scale and size, in pixels.
    struct FitCache {
        std::string text;
        float pixelsPerUnit = 0;
        float width = 0;
        float size = 0;
    };
    mutable FitCache fitted;
};

}  // namespace engine
