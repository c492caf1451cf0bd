/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position,
 * and maps that rectangle to world and screen. Queries such as GetWorldCorners call Reconcile
 * first, which updates the root canvas and then settles rectangles from the top down; the layout
 * pass instead calls LayOut, which reuses the parent's stored result and must therefore run on
 * parents before children. Both paths meet in ReconcileWith, where placedLocal tells a move made
 * through the Transform from a change to the anchored fields.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/input/quad.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* AsRect(Transform& transform) {
    return transform.IsRect() ? static_cast<RectTransform*>(&transform) : nullptr;
}
RectTransform* AsRect(const GameObject& object) { return AsRect(object.transform()); }

namespace {
const RectTransform* RectParent(const Transform& t) {
    Transform* p = t.parent();
    return p && p->IsRect() ? static_cast<const RectTransform*>(p) : nullptr;
}
}  // namespace

Rect RectTransform::RectIn(Vector2 parentSize) const {
    // The anchors span a share of the parent and sizeDelta is added to it: a parent 800 wide,
    // anchors 0.25 and 0.75 and a sizeDelta of -20 give 400 - 20 = 380. With pivot 0.5 the
    // rectangle then starts at x = -190.
    const Vector2 size{parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                       parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    const RectTransform* pr = RectParent(*this);
    return RectIn(pr ? pr->rect().size() : Vector2{});
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& r) const {
    const Vector2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {r.x + r.width * a.x, r.y + r.height * a.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* pr = RectParent(*this);
    return pr ? AnchorReferenceIn(pr->rect()) : Vector2{};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Moves the lower-left corner and leaves the upper-right where it is. With sizeDelta 100,
    // pivot 0.5 and position 0, changing the offset from -50 to -30 gives offset 20, sizeDelta 80
    // and position 10, so offsetMax is still 10 + 40 = 50.
    const Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2{offset.x * (1 - pivot.x), offset.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2{offset.x * pivot.x, offset.y * pivot.y};
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    Vector2 parentSize;
    if (const RectTransform* pr = RectParent(*this)) parentSize = pr->rect().size();
    At(sizeDelta.Raw(), i) = size - At(parentSize, i) * (At(anchorMax.Raw(), i) - At(anchorMin.Raw(), i));
    PlacementChanged();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.f : 0.f;
    At(anchorMin.Raw(), i) = anchor;
    At(anchorMax.Raw(), i) = anchor;
    At(sizeDelta.Raw(), i) = size;
    // The pivot's distance from the edge, negative when measured from the top or right: inset 10,
    // size 40 and pivot 0.5 from the top give -10 - 20 = -30.
    At(anchoredPosition.Raw(), i) = fromEnd ? -inset - size * (1 - At(pivot.Raw(), i)) : inset + size * At(pivot.Raw(), i);
    // The layout's placement wins over a move made through the Transform before it (a child
    // reparented keeping its world place, then arranged by its new group).
    placedLocal = localPosition.xy();
    PlacementChanged();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // The walk does not stop at the first canvas, so a nested one gives way to the topmost.
    for (const GameObject* go = &gameObject(); go; go = go->parent())
        if (auto* c = go->GetComponent<Canvas>()) found = c;
    return found;
}

void RectTransform::PlaceLocal(Vector3 local) {
    // Written only when it differs, so that a canvas following a screen that stood still is no move.
    const Vector2 anchored = local.xy() - AnchorReference();
    if (!(localPosition == local) || !(anchoredPosition == anchored)) {
        localPosition.Raw() = local;
        anchoredPosition.Raw() = anchored;
        PlacementChanged();
    }
    // Updated even when nothing was written, so the next ReconcileWith does not take this
    // placement for a move.
    placedLocal = local.xy();
}

void RectTransform::ReconcileSelf() { ReconcileWith(AnchorReference()); }

// A local position that differs from placedLocal was moved from outside and wins, even if
// anchoredPosition changed too. With the reference at 100 and anchoredPosition 20, local is 120;
// moved to 150, it makes anchoredPosition 50. Otherwise local x and y are rebuilt from the
// anchored position and z is left alone.
void RectTransform::ReconcileWith(Vector2 reference) {
    const Vector2 local = localPosition.xy();
    // The layout's own writes: what it places is not a move of its own.
    if (!(local == placedLocal)) {
        anchoredPosition.Raw() = local - reference;  // moved through the Transform: keep where it went
    } else {
        localPosition.Raw().x = reference.x + anchoredPosition.x;
        localPosition.Raw().y = reference.y + anchoredPosition.y;
    }
    placedLocal = localPosition.xy();
}

void RectTransform::Reconcile() {
    if (Canvas* canvas = rootCanvas()) canvas->UpdateTransform();
    ReconcileUpward();
}

void RectTransform::ReconcileUpward() {
    // Rectangles above first: a placement depends on the parent's. Plain transforms in between
    // are passed over.
    for (Transform* t = parent(); t; t = t->parent())
        if (t->IsRect()) {
            static_cast<RectTransform*>(t)->ReconcileUpward();
            break;
        }
    ReconcileSelf();
}

RectTransform::Inputs RectTransform::CurrentInputs() const {
    return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, localPosition, localRotation, localScale};
}

bool RectTransform::ChangedSinceLaidOut() const {
    const Inputs now = CurrentInputs();
    // The bitwise test runs only once inputs hold a laid-out state. An unchanged NaN counts as
    // equal here, where a float comparison would report a change each time.
    return !laid.valid || std::memcmp(&now, &laid.inputs, sizeof now) != 0;
}

void RectTransform::LayOut(const RectTransform* parentRect) {
    // A root of the pass (no laid-out parent) reads whatever rectangle it sits in afresh.
    const RectTransform* above = parentRect ? parentRect : RectParent(*this);
    const Rect parent = parentRect ? parentRect->laid.rect : (above ? above->rect() : Rect{});
    laid.rect = RectIn(above ? parent.size() : Vector2{});
    ReconcileWith(above ? AnchorReferenceIn(parent) : Vector2{});
    // The placement is affine: the local origin and its two axes give every corner, at half the
    // walks up the tree that asking for each corner would take.
    const Rect& r = laid.rect;
    // Read after ReconcileWith, since these points depend on the local position it may have just
    // rewritten.
    laid.origin = TransformPoint({0, 0, 0});
    laid.up = TransformPoint({0, 1, 0});
    const Vector3 across = TransformPoint({1, 0, 0}) - laid.origin, up = laid.up - laid.origin;
    const auto at = [&](float x, float y) { return laid.origin + across * x + up * y; };
    laid.corners = {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
    // Taken last because ReconcileWith may have changed anchoredPosition or localPosition; an
    // earlier copy would look like a change in the next pass.
    laid.inputs = CurrentInputs();
    laid.valid = true;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    Reconcile();
    const Rect r = rect();
    return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
            TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() {
    const auto world = GetWorldCorners();
    const Canvas* canvas = rootCanvas();
    std::array<Vector2, 4> out;
    for (std::size_t i = 0; i < 4; ++i) out[i] = canvas ? canvas->WorldToScreen(world[i]) : world[i].xy();
    return out;
}

ScreenRect ScreenRect::Around(const std::array<Vector2, 4>& corners) {
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector2 p : corners) {
        x0 = std::fmin(x0, p.x);
        x1 = std::fmax(x1, p.x);
        y0 = std::fmin(y0, p.y);
        y1 = std::fmax(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

ScreenRect RectTransform::GetScreenRect() { return ScreenRect::Around(GetScreenCorners()); }

bool RectTransform::ContainsScreenPoint(Vector2 screen) { return QuadContains(GetScreenCorners(), screen); }

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) {
    Reconcile();
    const float z = position().z;
    const Canvas* canvas = rootCanvas();
    const Vector3 world = canvas ? canvas->ScreenToWorld(screen, z) : Vector3{screen.x, screen.y, z};
    // local is left untouched when the point cannot be mapped to a finite place.
    if (!std::isfinite(world.x) || !std::isfinite(world.y)) return false;
    local = InverseTransformPoint(world).xy();
    return true;
}

float RectTransform::PixelsPerUnit() {
    Reconcile();
    const Canvas* canvas = rootCanvas();
    const Vector3 a = TransformPoint({0, 0, 0});
    const Vector3 b = TransformPoint({0, 1, 0});
    const Vector2 sa = canvas ? canvas->WorldToScreen(a) : a.xy();
    const Vector2 sb = canvas ? canvas->WorldToScreen(b) : b.xy();
    // The length of the projected unit, not its y difference, so a rotated rectangle keeps its
    // scale.
    return (sb - sa).magnitude();
}

}  // namespace engine
