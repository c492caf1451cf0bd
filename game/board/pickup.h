#pragma once
// Pickup: a one-cell reward lying on the board. The player taps it, or a unit dropped onto its
// cell takes it; each kind decides what it grants. This is the part eggs need: taking the
// pickup by a tap or by a unit. Sounds, labels and the other kinds come with the pickups.

#include "engine/core/component.h"
#include "engine/input/pointer_handlers.h"

namespace engine {
class GameObject;
}

namespace Tolvar {

class Pickup : public engine::Component, public engine::IPointerClickHandler {
public:
    // What a unit calls on a pickup in its cell: the same as a tap.
    void PickMeUp() { OnPickup(); }
    // GO: the object the pickup came from, normally the cleared obstacle.
    virtual void BeginPlay(engine::GameObject* /*GO*/) {}
    virtual void OnPickup() {}

    void OnPointerClick(engine::PointerEventData& /*eventData*/) override { OnPickup(); }
};

}  // namespace Tolvar
