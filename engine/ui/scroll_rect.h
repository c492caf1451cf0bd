#pragma once
// ScrollRect: a content rectangle dragged (or wheel-scrolled) inside a viewport, elastic or
// clamped at its ends, gliding on after release. The content is a child of the viewport; the
// normalized positions run from 0 (bottom, left) to 1 (top, right).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/event.h"
#include "engine/input/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the own rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed kept after one second
    float scrollSensitivity = 40;     // canvas units per wheel step
    Vector2 velocity;
    Event<Vector2> onValueChanged;    // the normalized position, after the content moved

    [[nodiscard]] float horizontalNormalizedPosition();
    [[nodiscard]] float verticalNormalizedPosition();
    [[nodiscard]] Vector2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void StopMovement() { velocity = {}; }
    [[nodiscard]] bool isDragging() const noexcept { return dragging; }

    void LateUpdate() override;
    void OnDisable() override;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    [[nodiscard]] RectTransform* ViewRect() const;
    [[nodiscard]] bool IsActive() const;
    void UpdateBounds();
    [[nodiscard]] Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    [[nodiscard]] float NormalizedPosition(int axis);

    Rect viewBounds;     // in the viewport's local space
    Rect contentBounds;  // the same space, at least as large as the view
    Vector2 pointerStartLocal;
    Vector2 contentStartPosition;
    Vector2 prevPosition;
    bool dragging = false;
    bool scrolling = false;
    bool hasPrev = false;
};

}  // namespace engine
