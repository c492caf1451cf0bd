#pragma once
// The interface's frame pass and the one place that says what is drawn in which order, shared
// by input (which hits the topmost first) and the renderer (which draws the bottom first).
//
// Rebuild(): root screen-space canvases follow the screen, and every rectangle whose placement
// changed since the last pass (its own fields, or anything above it) is laid out again, with
// the layout groups and content size fitters that change touches. A pass where nothing changed
// lays out nothing and allocates nothing. What is drawn, in which order, with which canvas
// groups and masks above it, is kept until the tree itself changes (see
// World::StructureVersion). Input runs it at the start of its stage; the renderer runs it again
// before drawing.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Gradient;
class Graphic;
class GameObject;
class Outline;
class RectMask2D;

namespace UI {

// A graphic as the renderer meets it, with the components it would otherwise look up.
struct DrawnGraphic {
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    const Outline* outline = nullptr;    // the first on its object, if any
    const Gradient* gradient = nullptr;  // likewise
    std::uint32_t groups = 0, groupCount = 0;  // its canvas groups, object first (DrawnCanvas::groups)
    std::uint32_t masks = 0, maskCount = 0;    // the masks above it (DrawnCanvas::masks)
};

struct DrawnMask {
    const RectMask2D* mask = nullptr;
    RectTransform* rect = nullptr;
};

// A root canvas with its graphics bottom first.
struct DrawnCanvas {
    Canvas* canvas = nullptr;
    std::vector<DrawnGraphic> graphics;
    std::vector<const CanvasGroup*> groups;
    std::vector<DrawnMask> masks;

    // What the groups of a graphic say, as CanvasGroup::GetAlpha; and its clip, as ClipRectOf.
    [[nodiscard]] float AlphaOf(const DrawnGraphic& g) const;
    [[nodiscard]] std::optional<ScreenRect> ClipOf(const DrawnGraphic& g) const;
    // A rectangle's laid-out corners on the screen.
    [[nodiscard]] std::array<Vector2, 4> ScreenCorners(const RectTransform& rect) const;
    [[nodiscard]] float PixelsPerUnit(const RectTransform& rect) const;
};

class Layout {
public:
    static void Rebuild();

    // The drawn root canvases bottom first, as the last Rebuild left them.
    [[nodiscard]] static std::span<const DrawnCanvas> Drawn();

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

    // How many rectangles the passes so far have laid out (tests read what a pass did).
    [[nodiscard]] static std::uint64_t LaidOutCount();
};

}  // namespace UI
}  // namespace engine
