#pragma once
// RectMask2D: children are drawn, and hit, only inside this object's rectangle (a scroll
// view's viewport).

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class GameObject;

class RectMask2D : public Component {
public:
    // The intersection of the enabled masks above the object (itself excluded), in screen pixels;
    // nothing when no mask clips it.
    [[nodiscard]] static std::optional<ScreenRect> ClipRectOf(const GameObject& object);
    [[nodiscard]] static bool ClipsAllow(const GameObject& object, Vector2 screen);
};

}  // namespace engine
