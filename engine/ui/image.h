#pragma once
// Image: a sprite (a catalogue id) drawn in its rectangle, tinted by its colour, optionally
// filled partly for progress bars and rings.

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
public:
    Image() { graphicKind = Kind::Image; }

    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0..3
    // bottom-left, top-left, top-right, bottom-right; Radial180 and Radial360 0..3 bottom, left,
    // top, right.
    std::string sprite;  // empty: a plain rectangle of the colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;  // used by Filled images; readers clamp to [0, 1]
    bool fillClockwise = true;
    bool preserveAspect = false;

    [[nodiscard]] float ClampedFillAmount() const {
        return fillAmount >= 0 ? (fillAmount <= 1 ? fillAmount : 1.f) : 0.f;  // NaN reads as empty
    }
};

}  // namespace engine
