#include "game/board/drag_and_drop.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Tolvar {

// A press alone moves nothing: the object lifts only once the pointer travels.
void DragAndDrop::OnPointerDown(engine::PointerEventData& /*eventData*/) {}

void DragAndDrop::OnBeginDrag(engine::PointerEventData& eventData) {
    FollowPointer(eventData);
    EventOnDragNDrop.Raise(&gameObject(), EDragEvent::START);
}

void DragAndDrop::OnDrag(engine::PointerEventData& eventData) { FollowPointer(eventData); }

void DragAndDrop::OnEndDrag(engine::PointerEventData& eventData) {
    FollowPointer(eventData);
    EventOnDragNDrop.Raise(&gameObject(), EDragEvent::END);
}

void DragAndDrop::FollowPointer(const engine::PointerEventData& eventData) {
    transform().SetPosition(eventData.pointerCurrentRaycast.worldPosition + Offset);
}

}  // namespace Tolvar
