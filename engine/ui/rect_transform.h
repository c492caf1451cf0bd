#pragma once
// RectTransform: a Transform that places a rectangle inside its parent's rectangle by anchors,
// pivot, anchored position and size delta. The anchored position is the authored value; the
// local position follows it whenever the layout is reconciled, and a local or world move made
// through the Transform is taken back into the anchored position.
//
// Two ways to read one: the queries below work it all out afresh from the fields (so they see a
// change made a moment ago), while the frame (layout, drawing) reads what the layout pass last
// laid out, which it redoes only for what changed since.

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine {

class Canvas;
namespace UI {
class Layout;
struct LayoutPass;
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
    // The upright rectangle around four corners (a rotated rectangle's bounds).
    [[nodiscard]] static ScreenRect Around(const std::array<Vector2, 4>& corners);
};

class LayoutGroup;

class RectTransform : public Transform {
public:
    RectTransform() { isRect = true; }

    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    using Field = Placed<Vector2>;
    Field anchorMin{Field::Owner, this, {0.5f, 0.5f}};  // fractions of the parent's rectangle
    Field anchorMax{Field::Owner, this, {0.5f, 0.5f}};
    Field pivot{Field::Owner, this, {0.5f, 0.5f}};       // fraction of the own rectangle that sits at the local position
    Field anchoredPosition{Field::Owner, this, {}};      // pivot relative to the anchor reference point
    Field sizeDelta{Field::Owner, this, {100, 100}};     // size beyond the span of the anchors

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

    // What the last layout pass laid out: the rectangle, its world corners (as GetWorldCorners)
    // and the world points of its local origin and of one unit up (for pixels per unit).
    [[nodiscard]] const Rect& laidOutRect() const noexcept { return laid.rect; }
    [[nodiscard]] const std::array<Vector3, 4>& laidOutWorldCorners() const noexcept { return laid.corners; }
    [[nodiscard]] Vector3 laidOutOrigin() const noexcept { return laid.origin; }
    [[nodiscard]] Vector3 laidOutUp() const noexcept { return laid.up; }

private:
    friend class Canvas;
    friend class LayoutGroup;
    friend class UI::Layout;
    friend struct UI::LayoutPass;

    // Everything of its own that places it, compared bit for bit, so that a field written
    // directly is noticed as surely as one written through a setter.
    struct Inputs {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
    };
    struct Laid {
        Inputs inputs;
        Rect rect;
        std::array<Vector3, 4> corners;
        Vector3 origin, up;
        const Transform* parent = nullptr;  // what it was laid out under
        std::uint64_t stamp = 0;            // changes whenever it is laid out
        std::uint64_t parentStamp = 0;      // the parent's stamp then
        bool valid = false;
    };

    [[nodiscard]] Inputs CurrentInputs() const;
    [[nodiscard]] Rect RectIn(Vector2 parentSize) const;
    [[nodiscard]] Vector2 AnchorReferenceIn(const Rect& parentRect) const;
    [[nodiscard]] Vector2 AnchorReference() const;
    void ReconcileWith(Vector2 reference);
    void ReconcileSelf();
    void ReconcileUpward();
    // Places the rectangle at a local position without it reading as a move.
    void PlaceLocal(Vector3 local);
    // The layout pass: whether anything of its own changed since it was last laid out, and
    // laying it out inside its parent's laid-out rectangle (null: the pass starts here).
    [[nodiscard]] bool ChangedSinceLaidOut() const;
    void LayOut(const RectTransform* parentRect);

    Vector2 placedLocal;  // the local x, y the layout last wrote or accepted
    Laid laid;
    LayoutGroup* group = nullptr;  // the layout group on this object, linked when it wakes
};

// The RectTransform of an object, or null when it has a plain Transform.
RectTransform* AsRect(Transform& transform);
RectTransform* AsRect(const GameObject& object);

}  // namespace engine
