/*
 * Moves a content rectangle under a view by drag, wheel, inertia or a normalized position.
 * UpdateBounds brings both rectangles into the view's local space, and CalculateOffset reads those
 * stored bounds, so they must be refreshed before it is called. The drag and wheel handlers place
 * the content through SetContentAnchoredPosition, which refreshes the bounds again after a move.
 * LateUpdate then does the motion without a pointer, springing back or coasting, measures velocity
 * while a drag lasts, and raises onValueChanged when the position differs from the last one it
 * recorded.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A damped spring step whose decay approximates exp(-x), so a long frame does not blow up. From 0
// to 100 at rest, with smoothTime 0.1 and dt 0.05, x is 1, decay about 0.368, temp -100 and the
// result 100 - 200 * 0.368, about 26.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    if (!(dt > 0)) return current;
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // overshot
        out = target;
        speed = 0;
    }
    return out;
}

// The pull shown grows ever more slowly and stays below viewSize: 100 past the edge of a view of
// 100 gives (1 - 1 / 1.55) * 100, about 35.
float RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0)) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return AsRect(gameObject());
}

bool ScrollRect::IsActive() const { return isActiveAndEnabled() && content && ViewRect(); }

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    view->Reconcile();
    viewBounds = view->rect();
    const auto corners = c->GetWorldCorners();
    Vector2 lo = view->InverseTransformPoint(corners[0]).xy(), hi = lo;
    for (const Vector3& w : corners) {
        const Vector2 p = view->InverseTransformPoint(w).xy();
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
    }
    Vector2 size = hi - lo;
    Vector2 center = (lo + hi) * 0.5f;
    // A content smaller than the view is treated as view-sized, around its pivot.
    const Vector2 viewSize = viewBounds.size();
    if (viewSize.x > size.x) {
        // Keeps the pivot's side in place while widening: for a view of 200, a content from 0 to
        // 100 and pivot 0, the center goes from 50 to 100 and the bounds become 0 to 200.
        center.x -= (viewSize.x - size.x) * (c->pivot.x - 0.5f);
        size.x = viewSize.x;
    }
    if (viewSize.y > size.y) {
        center.y -= (viewSize.y - size.y) * (c->pivot.y - 0.5f);
        size.y = viewSize.y;
    }
    contentBounds = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    if (horizontal) {
        // A negative minOffset or positive maxOffset means a gap between content and view edge.
        // View 0 to 100, content 0 to 300 and delta 20 give minOffset -20, the correction that
        // closes it.
        const float minOffset = viewBounds.xMin() - (contentBounds.xMin() + delta.x);
        const float maxOffset = viewBounds.xMax() - (contentBounds.xMax() + delta.x);
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        const float minOffset = viewBounds.yMin() - (contentBounds.yMin() + delta.y);
        const float maxOffset = viewBounds.yMax() - (contentBounds.yMax() + delta.y);
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position == c->anchoredPosition) return;
    c->anchoredPosition = position;
    UpdateBounds();
}

float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    const float contentSize = axis == 0 ? contentBounds.width : contentBounds.height;
    const float viewSize = axis == 0 ? viewBounds.width : viewBounds.height;
    const float viewMin = axis == 0 ? viewBounds.xMin() : viewBounds.yMin();
    const float contentMin = axis == 0 ? contentBounds.xMin() : contentBounds.yMin();
    // Content no larger than the view has nothing to scroll, and the division below could be by
    // zero, so the answer is one of the two ends.
    if (contentSize <= viewSize) return viewMin > contentMin ? 1.f : 0.f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() { return NormalizedPosition(0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedPosition(1); }

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c || !std::isfinite(value)) return;
    UpdateBounds();
    const float hidden = axis == 0 ? contentBounds.width - viewBounds.width : contentBounds.height - viewBounds.height;
    const float viewMin = axis == 0 ? viewBounds.xMin() : viewBounds.yMin();
    const float contentMin = axis == 0 ? contentBounds.xMin() : contentBounds.yMin();
    // The inverse of NormalizedPosition, with value not clamped: for a view from 0 and 200 hidden
    // units, 0.25 wants the content to start at -50. Velocity is cleared below so that coasting
    // does not carry it off again.
    const float wantedMin = viewMin - value * hidden;
    float& anchored = At(c->anchoredPosition, axis);
    const float next = anchored + wantedMin - contentMin;
    if (std::fabs(anchored - next) > 0.01f) {
        anchored = next;
        At(velocity, axis) = 0;
        UpdateBounds();
    }
}

void ScrollRect::OnDisable() {
    dragging = false;
    scrolling = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (!dragging && (!(offset == Vector2{}) || !(velocity == Vector2{}))) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity, axis);
            const float off = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::Elastic && off != 0) {
                float speed = v;
                const float smooth = scrolling ? elasticity * 3 : elasticity;
                float& p = At(position, axis);
                p = SmoothDamp(p, p + off, speed, smooth, dt);
                v = std::fabs(speed) < 1 ? 0.f : speed;
            } else if (inertia) {
                // decelerationRate is the share of speed kept after one second, whatever the frame
                // rate: at 0.25, half a second leaves half.
                v *= std::pow(Mathf::Clamp01(decelerationRate), dt);
                if (std::fabs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (dragging && inertia && dt > 0) {
        // Blends toward the measured speed instead of jumping to it, 20% of the way at dt 0.02;
        // this is what the content coasts with after release. It needs prevPosition from the last
        // frame, which is replaced only below.
        const Vector2 fresh = (c->anchoredPosition - prevPosition) / dt;
        velocity = velocity + (fresh - velocity) * Mathf::Clamp01(dt * 10);
    }
    if (!hasPrev || !(c->anchoredPosition == prevPosition)) {
        if (hasPrev) onValueChanged.Raise(normalizedPosition());
        prevPosition = c->anchoredPosition;
        hasPrev = true;
    }
    scrolling = false;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
    UpdateBounds();
    if (!ViewRect()->ScreenPointToLocalPoint(eventData.position, pointerStartLocal)) return;
    contentStartPosition = content->anchoredPosition;
    dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) dragging = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging || eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
    Vector2 local;
    if (!ViewRect()->ScreenPointToLocalPoint(eventData.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag, so the elastic resistance below is not applied on top
    // of its own earlier result.
    Vector2 position = contentStartPosition + (local - pointerStartLocal);
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        // position already sits at the edge here, so taking away the shortened offset lets it pass
        // by that much: an offset of -100 in a view of 100 ends about 35 past it.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive()) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    delta.y = -delta.y;  // wheel up shows what is above
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
    SetContentAnchoredPosition(position);
    // Triples the spring time of an elastic return in the next LateUpdate, which then clears it.
    scrolling = true;
}

}  // namespace engine
