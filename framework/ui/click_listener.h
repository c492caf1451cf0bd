#pragma once
// ClickListener: turns pointer clicks on its object into an event that code can subscribe to
// (pickups on the board listen to it).

#include "engine/core/component.h"
#include "engine/event.h"
#include "engine/input/pointer_handlers.h"

namespace ZarnPlugin {

class ClickListener : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Event<> EventOnClick;

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace ZarnPlugin
