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
    Text() {
        raycastTarget = false;
        graphicKind = Kind::Text;
    }

    std::string text;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

}  // namespace engine
