#pragma once
// RectMask2D: children are drawn, and hit, only inside this object's rectangle (a scroll
// view's viewport). After the frame's motion it tells every watched graphic below it (one with
// an onCullStateChanged listener) when it leaves the visible rectangle or comes back into it;
// a nested mask looks after its own branch.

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

    // What this mask lets through: its own rectangle within the masks above it.
    [[nodiscard]] std::optional<ScreenRect> VisibleRect() const;
    // Re-checks the watched graphics at once; LateUpdate does it every frame.
    void PerformClipping();
    void LateUpdate() override { PerformClipping(); }

private:
    void CullBranch(const GameObject& object, const ScreenRect& visible);
};

}  // namespace engine
