#pragma once
// RectTransform: a Transform that places a rectangle inside its parent's rectangle by anchors,
// pivot, anchored position and size delta. The anchored position is the authored value; the
// local position follows it whenever the layout is reconciled, and a local or world move made
// through the Transform is taken back into the anchored position.

#include <array>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

class Canvas;
namespace UI {
class Layout;
}

// A rectangle in some local space: (x, y) is its lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    [[nodiscard]] constexpr float xMin() const { return x; }
    [[nodiscard]] constexpr float yMin() const { return y; }
    [[nodiscard]] constexpr float xMax() const { return x + width; }
    [[nodiscard]] constexpr float yMax() const { return y + height; }
    [[nodiscard]] constexpr Vector2 min() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 max() const { return {x + width, y + height}; }
    [[nodiscard]] constexpr Vector2 size() const { return {width, height}; }
    [[nodiscard]] constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
};

// Screen pixels, origin at the bottom-left corner, y up.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    [[nodiscard]] constexpr Vector2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    [[nodiscard]] constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};      // fraction of the own rectangle that sits at the local position
    Vector2 anchoredPosition;       // pivot relative to the anchor reference point
    Vector2 sizeDelta{100, 100};    // size beyond the span of the anchors

    // The rectangle in its own local space (the pivot is the origin).
    [[nodiscard]] Rect rect() const;
    // Lower-left and upper-right corners relative to the anchors.
    [[nodiscard]] Vector2 offsetMin() const { return anchoredPosition - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
    [[nodiscard]] Vector2 offsetMax() const {
        return anchoredPosition + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
    }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Stretches to the parent: anchors at its corners, no offsets.
    void StretchToParent();
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The root canvas this rectangle is drawn on, or null.
    [[nodiscard]] Canvas* rootCanvas() const;

    // Brings the local position of this rectangle and every rectangle above it in line with
    // their anchored positions (and the root canvas with the screen).
    void Reconcile();

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners();
    // The same corners on the screen (pixels, bottom-left origin).
    [[nodiscard]] std::array<Vector2, 4> GetScreenCorners();
    // Axis-aligned bounds of the screen corners: {x, y, w, h}. Overlay canvases map directly; camera
    // and world-space canvases go through their camera (Camera::main() unless one is set).
    [[nodiscard]] ScreenRect GetScreenRect();
    // Inside the drawn quad. A zero scale on z does not matter; a zero scale on x or y hits nothing.
    [[nodiscard]] bool ContainsScreenPoint(Vector2 screen);
    // The screen point in this rectangle's local space (pivot at the origin).
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local);
    // Screen pixels per local unit of this rectangle, along y (for text sizes and outlines).
    [[nodiscard]] float PixelsPerUnit();

private:
    friend class Canvas;
    friend class UI::Layout;
    [[nodiscard]] Vector2 AnchorReference() const;
    void ReconcileSelf();
    // Places the rectangle at a local position without it reading as a move.
    void PlaceLocal(Vector3 local);

    Vector2 placedLocal;  // the local x, y the layout last wrote or accepted
};

// The RectTransform of an object, or null when it has a plain Transform.
RectTransform* AsRect(Transform& transform);
RectTransform* AsRect(const GameObject& object);

}  // namespace engine
