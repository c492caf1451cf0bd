#pragma once
// Image: a sprite (a catalogue id) drawn in its rectangle, tinted by its colour, optionally
// filled partly for progress bars and rings, or sliced in nine so its frame keeps its size.

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
public:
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
    // Sliced images: picture pixels of the sprite's borders per canvas unit; 2 draws them half as big.
    float pixelsPerUnitMultiplier = 1;

    [[nodiscard]] float ClampedPixelsPerUnitMultiplier() const {
        return pixelsPerUnitMultiplier >= 0.01f && pixelsPerUnitMultiplier <= 100.f ? pixelsPerUnitMultiplier : 1.f;
    }
    [[nodiscard]] float ClampedFillAmount() const {
        return fillAmount >= 0 ? (fillAmount <= 1 ? fillAmount : 1.f) : 0.f;  // NaN reads as empty
    }
};

}  // namespace engine
