/*
 * Pairs clicks by a countdown that each unpaired click restarts and Update runs down.
 */
#include "framework/ui/double_click_listener.h"

#include <limits>

#include "engine/time/time.h"

namespace ZarnPlugin {

void DoubleClickListener::Update() {
    if (ClickDelayRemained > 0) ClickDelayRemained -= engine::Time::deltaTime();
}

void DoubleClickListener::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    // Slow clicks keep raising the count, so it stops at the maximum instead of overflowing.
    if (ClickCount < std::numeric_limits<std::int32_t>::max()) ++ClickCount;
    if (ClickCount > 1 && ClickDelayRemained > 0) {
        EventDoubleClick.Raise();
        ClickDelayRemained = -1;
        ClickCount = 0;
        return;
    }
    ClickDelayRemained = ClickDelay;
}

}  // namespace ZarnPlugin
