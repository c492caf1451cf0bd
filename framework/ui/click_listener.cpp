/*
 * Passes a pointer click on as an event without its data.
 */
#include "framework/ui/click_listener.h"

namespace ZarnPlugin {

void ClickListener::OnPointerClick(engine::PointerEventData& /*eventData*/) { EventOnClick.Raise(); }

}  // namespace ZarnPlugin
