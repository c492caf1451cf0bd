#pragma once
// Graphic: anything drawn on a canvas (an image or a text). The drawn colour is color x tint,
// with the alpha of the canvas groups above; tint is driven by buttons (their colour
// transitions), color belongs to the game.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/event.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    Color tint = Color::white();
    // Raised by the RectMask2D above with true when the graphic falls wholly outside it, and
    // with false when it overlaps it again. Only graphics someone listens to are watched.
    Event<bool> onCullStateChanged;

    [[nodiscard]] RectTransform* rectTransform() const;
    [[nodiscard]] Canvas* canvas() const;  // the root canvas, or null outside any canvas
    // The colour to draw with: color x tint, alpha multiplied by the canvas groups.
    [[nodiscard]] Color DrawColor() const;
    // Whether a pointer at this screen point lands on this graphic: active and enabled, a raycast
    // target, inside its rectangle and every clipping mask above, and no canvas group in the way.
    [[nodiscard]] bool Raycast(Vector2 screen) const;
    // The cull state the mask last reported; false until it reports one.
    [[nodiscard]] bool culled() const noexcept { return cullState; }

    // What the renderer draws it as, known without a cast.
    enum class Kind { Other, Image, Text };
    [[nodiscard]] Kind kind() const noexcept { return graphicKind; }

protected:
    Kind graphicKind = Kind::Other;

private:
    friend class RectMask2D;
    bool cullState = false;
};

}  // namespace engine
