#pragma once
// Gradient: the graphic on the same object is shaded from startColor to endColor, top to bottom
// (Vertical) or left to right (Horizontal); the graphic's own colour multiplies it.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Gradient : public Component {
public:
    enum class Direction { Vertical, Horizontal };
    Color startColor = Color::white();
    Color endColor = Color::white();
    Direction direction = Direction::Vertical;
};

}  // namespace engine
