/*
 * Plays player steps through simulated taps and reports trouble as test failures. TapThroughBoxes
 * alternates game time with taps on the overlay, through TapButton, until no box panel is found.
 */
#include "support/road_steps.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/interface/ui_lootbox_open_panel.h"

namespace testsupport {

void TapButton(InputSimulator& input, engine::GameObject* button) {
    // A failed ASSERT returns from this function only; the caller carries on.
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy()) << button->name;
    auto* rect = button->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    input.Tap(*rect);
}

void TapThroughBoxes(InputSimulator& input, const std::function<void(double)>& Advance) {
    // The cap of 40 taps turns a panel that stays open into a failure instead of an endless loop.
    for (int tap = 0; tap < 40; ++tap) {
        Advance(1);
        if (!engine::FindObjectOfType<Tolvar::UILootboxOpenPanel>()) return;
        TapButton(input, engine::GameObject::Find("Overlay"));
    }
    ADD_FAILURE() << "a box panel never closed";
}

}  // namespace testsupport
