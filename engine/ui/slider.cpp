/*
 * Value changes run through Set, which clamps, stores, moves the rectangles and then raises the
 * event if asked. A press or drag is turned into a fraction from 0 to 1 along the bar and takes
 * the same route. Fill and handle are placed only through their anchors, as fractions of their
 * parents, so no pixel sizes are needed here.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

float Slider::ClampValue(float v) const {
    // NaN never equals itself, so letting it through would defeat the equality test in Set.
    if (std::isnan(v)) v = minimum;
    // The bounds may be given in reverse: a minimum of 10 and a maximum of 0 still clamp to 0
    // through 10.
    const float lo = std::fmin(minimum, maximum), hi = std::fmax(minimum, maximum);
    float out = Mathf::Clamp(v, lo, hi);
    if (whole) out = std::round(out);
    return out;
}

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    if (next == current) return;
    current = next;
    // Visuals move before the event, so listeners find the slider already showing the new value.
    UpdateVisuals();
    if (notify) onValueChanged.Raise(current);
}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v) || v == minimum) return;
    minimum = v;
    Set(current, true);
    // Needed even when Set returned early: a value of 5 sits at 0.5 between 0 and 10, but at 0.25
    // once the maximum is 20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v) || v == maximum) return;
    maximum = v;
    Set(current, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    if (whole == on) return;
    whole = on;
    Set(current, true);
    UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (minimum == maximum) return 0;
    return Mathf::InverseLerp(minimum, maximum, current);
}

void Slider::SetNormalizedValue(float v) { Set(Mathf::LerpUnclamped(minimum, maximum, Mathf::Clamp01(v)), true); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a value outside the rules into range silently; the redraw after it covers the case
    // where nothing changed.
    Set(current, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Picks the one edge that moves. At n = 0.3 a left-to-right fill spans 0 to 0.3, a
        // right-to-left one 0.7 to 1.
        float& a = vertical ? (reversed ? lo.y : hi.y) : (reversed ? lo.x : hi.x);
        a = reversed ? 1 - n : n;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        const float at = reversed ? 1 - n : n;
        // Equal anchors pin the handle to a point along the bar, while it stays stretched across
        // the other axis.
        if (vertical) lo.y = hi.y = at;
        else lo.x = hi.x = at;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return isActiveAndEnabled() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The bar the value runs along: the handle's parent, else the fill's parent.
    RectTransform* bar = nullptr;
    for (RectTransform* r : {handleRect.Get(), fillRect.Get()}) {
        if (bar || !r || !r->parent()) continue;
        bar = AsRect(*r->parent());
    }
    if (!bar) return;
    Vector2 local;
    if (!bar->ScreenPointToLocalPoint(eventData.position, local)) return;
    const Rect r = bar->rect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float span = vertical ? r.height : r.width;
    // Keeps a collapsed bar from causing a division by zero below.
    if (!(span > 0)) return;
    // The rectangle's origin need not be 0: with x = -50 and width 200, a local x of 0 gives 50 /
    // 200 = 0.25, or 0.75 when reversed.
    const float t = Mathf::Clamp01(((vertical ? local.y - r.y : local.x - r.x)) / span);
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (MayDrag(eventData)) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData)) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
