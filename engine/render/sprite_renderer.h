#pragma once
// SpriteRenderer: a sprite on the board. Plain data for the renderer: the sprite's catalogue id,
// its tint, the size it is drawn at in world units (before the object's scale) and flips.
// Sprites are drawn back to front by z (smaller z is nearer the camera, drawn on top), then by
// sortingOrder (higher on top) - the same order in which the pointer hits board colliders.

#include <cstddef>
#include <string>
#include <vector>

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

    SpriteRenderer();
    ~SpriteRenderer() override;

    // Every sprite renderer in memory, in no particular order (the renderer starts from these).
    [[nodiscard]] static const std::vector<SpriteRenderer*>& All();

private:
    friend struct BoardList;
    std::size_t allIndex = 0;
    bool listed = false;  // in the renderer's list of drawn sprites
};

}  // namespace engine
