#pragma once
// DragAndDrop: on every unit and bomb. Keeps the dragged object under the finger and tells its
// controller when the drag starts and ends; what the drop means is the controller's business.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/event.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class GameObject;
}

namespace Tolvar {

class DragAndDrop final : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    enum class EDragEvent : int { START = 0, END = 1 };
    // GO is the dragged object, already moved to the pointer's hit point plus Offset.
    using OnDragNDropEvent = engine::Event<engine::GameObject*, EDragEvent>;

    OnDragNDropEvent EventOnDragNDrop;
    engine::Vector3 Offset;  // authored in the template

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    void FollowPointer(const engine::PointerEventData& eventData);
};

}  // namespace Tolvar
