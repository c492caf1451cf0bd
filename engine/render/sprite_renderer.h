#pragma once
// SpriteRenderer: a sprite on the board. Plain data for the renderer: the sprite's catalogue id,
// its tint, the size it is drawn at in world units (before the object's scale) and flips.
// Sprites are drawn back to front by z (smaller z is nearer the camera, drawn on top), then by
// sortingOrder (higher on top) - the same order in which the pointer hits board colliders.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    std::string sprite;  // empty: a plain square of the colour
    Color color = Color::white();
    Vector2 size{1, 1};
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
};

}  // namespace engine
