#pragma once
// Outline: the graphic on the same object is drawn with a coloured outline (numbers on buttons).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Outline : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};  // canvas units
    bool useGraphicAlpha = true;
};

}  // namespace engine
