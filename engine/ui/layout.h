#pragma once
// The interface's frame pass and the one place that says what is drawn in which order, shared
// by input (which hits the topmost first) and the renderer (which draws the bottom first).
//
// Rebuild(): root screen-space canvases follow the screen, content size fitters and layout
// groups that are dirty are applied, and every rectangle's local position is brought in line
// with its anchored position. Input runs it at the start of its stage; the renderer runs it
// again before drawing.

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;

namespace UI {

class Layout {
public:
    static void Rebuild();

    // Active, enabled root canvases, bottom first (see canvas.h for the order).
    [[nodiscard]] static std::vector<Canvas*> CanvasesInDrawOrder();
    // The active, enabled graphics of a root canvas, bottom first: parents before children,
    // siblings in order, components in order on one object.
    [[nodiscard]] static std::vector<Graphic*> GraphicsInDrawOrder(const Canvas& canvas);

    // Screen rectangle {x, y, w, h} in pixels, bottom-left origin (RectTransform::GetScreenRect).
    [[nodiscard]] static ScreenRect ScreenRectOf(RectTransform& rect) { return rect.GetScreenRect(); }
    // The clipping rectangle of the masks above an object, if any.
    [[nodiscard]] static std::optional<ScreenRect> ClipRectOf(const GameObject& object);
    // The alpha of the canvas groups above an object.
    [[nodiscard]] static float AlphaOf(const GameObject& object);
};

}  // namespace UI
}  // namespace engine
