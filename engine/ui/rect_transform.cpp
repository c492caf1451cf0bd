#include "engine/ui/rect_transform.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/quad.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* AsRect(Transform& transform) { return dynamic_cast<RectTransform*>(&transform); }
RectTransform* AsRect(const GameObject& object) { return dynamic_cast<RectTransform*>(&object.transform()); }

Rect RectTransform::rect() const {
    Vector2 parentSize;
    if (const Transform* p = parent())
        if (const auto* pr = dynamic_cast<const RectTransform*>(p)) parentSize = pr->rect().size();
    const Vector2 size{parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                       parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const Transform* p = parent();
    const auto* pr = p ? dynamic_cast<const RectTransform*>(p) : nullptr;
    if (!pr) return {};
    const Rect r = pr->rect();
    const Vector2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {r.x + r.width * a.x, r.y + r.height * a.y};
}

void RectTransform::SetOffsetMin(Vector2 value) {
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
    if (Transform* p = parent())
        if (auto* pr = AsRect(*p)) parentSize = pr->rect().size();
    At(sizeDelta, i) = size - At(parentSize, i) * (At(anchorMax, i) - At(anchorMin, i));
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.f : 0.f;
    At(anchorMin, i) = anchor;
    At(anchorMax, i) = anchor;
    At(sizeDelta, i) = size;
    At(anchoredPosition, i) = fromEnd ? -inset - size * (1 - At(pivot, i)) : inset + size * At(pivot, i);
    // The layout's placement wins over a move made through the Transform before it (a child
    // reparented keeping its world place, then arranged by its new group).
    placedLocal = localPosition.xy();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const GameObject* go = &gameObject(); go; go = go->parent())
        if (auto* c = go->GetComponent<Canvas>()) found = c;
    return found;
}

void RectTransform::PlaceLocal(Vector3 local) {
    localPosition = local;
    anchoredPosition = local.xy() - AnchorReference();
    placedLocal = local.xy();
}

void RectTransform::ReconcileSelf() {
    const Vector2 reference = AnchorReference();
    const Vector2 local = localPosition.xy();
    if (!(local == placedLocal)) {
        anchoredPosition = local - reference;  // moved through the Transform: keep where it went
    } else {
        localPosition.x = reference.x + anchoredPosition.x;
        localPosition.y = reference.y + anchoredPosition.y;
    }
    placedLocal = localPosition.xy();
}

void RectTransform::Reconcile() {
    if (Canvas* canvas = rootCanvas()) canvas->UpdateTransform();
    std::vector<RectTransform*> chain;
    for (Transform* t = this; t; t = t->parent())
        if (auto* r = AsRect(*t)) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ReconcileSelf();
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

ScreenRect RectTransform::GetScreenRect() {
    const auto c = GetScreenCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2 p : c) {
        x0 = std::fmin(x0, p.x);
        x1 = std::fmax(x1, p.x);
        y0 = std::fmin(y0, p.y);
        y1 = std::fmax(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) { return QuadContains(GetScreenCorners(), screen); }

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) {
    Reconcile();
    const float z = position().z;
    const Canvas* canvas = rootCanvas();
    const Vector3 world = canvas ? canvas->ScreenToWorld(screen, z) : Vector3{screen.x, screen.y, z};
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
    return (sb - sa).magnitude();
}

}  // namespace engine
