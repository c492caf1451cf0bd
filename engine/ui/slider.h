#pragma once
// Slider: a value between minValue and maxValue, shown by a fill rectangle and a handle. The
// value is always clamped (and rounded when wholeNumbers); onValueChanged is raised when it
// really changes. Dragging or pressing the bar sets the value under the pointer.

#include "engine/core/object.h"
#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    [[nodiscard]] float minValue() const noexcept { return minimum; }
    [[nodiscard]] float maxValue() const noexcept { return maximum; }
    [[nodiscard]] bool wholeNumbers() const noexcept { return whole; }
    [[nodiscard]] float value() const noexcept { return current; }
    [[nodiscard]] float normalizedValue() const;
    // Changing a bound or the rounding clamps the value again (and may raise onValueChanged).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetNormalizedValue(float v);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    [[nodiscard]] float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    [[nodiscard]] bool MayDrag(const PointerEventData& eventData) const;

    float minimum = 0;
    float maximum = 1;
    bool whole = false;
    float current = 0;
};

}  // namespace engine
