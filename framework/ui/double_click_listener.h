#pragma once
// DoubleClickListener: a click within ClickDelay of the previous one raises EventDoubleClick;
// the click after a double click starts a new pair.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/event.h"
#include "engine/input/pointer_handlers.h"

namespace ZarnPlugin {

class DoubleClickListener : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Event<> EventDoubleClick;
    float ClickDelay = 0.5f;
    float ClickDelayRemained = 0;
    std::int32_t ClickCount = 0;

    void Update() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace ZarnPlugin
