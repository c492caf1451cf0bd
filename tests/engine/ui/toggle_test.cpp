/*
 * Checks that tapping a toggle flips its state, shows or hides its mark through the tint's alpha
 * and tells listeners, and that a toggle not open to interaction ignores the tap.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "support/engine_fixture.h"
#include "support/input_simulator.h"
#include "support/ui_helpers.h"

namespace {

class ToggleTest : public testsupport::EngineTest {};

TEST_F(ToggleTest, AClickFlipsItShowsTheMarkAndTellsListeners) {
    auto* canvas = testsupport::MakeCanvas();
    auto* box = testsupport::MakeRect(&canvas->gameObject(), "sound", {0.5f, 0.5f}, {60, 60});
    box->gameObject().AddComponent<engine::Image>();
    auto* mark = testsupport::MakeRect(&box->gameObject(), "mark", {0.5f, 0.5f}, {40, 40})->gameObject().AddComponent<engine::Image>();
    auto* toggle = box->gameObject().AddComponent<engine::Toggle>();
    toggle->graphic = mark;
    std::vector<bool> seen;
    toggle->onValueChanged.Add([&](bool on) { seen.push_back(on); });

    testsupport::InputSimulator input([this] { Frame(); });
    // The tap lands at the centre, where the mark lies over the box, and the box's toggle must
    // still get it. A new toggle is on, so the first tap turns it off.
    input.Tap({270, 480});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(mark->tint.a, 0.f);
    input.Tap({270, 480});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(mark->tint.a, 1.f);
    toggle->SetIsOnWithoutNotify(false);
    toggle->interactable = false;
    input.Tap({270, 480});
    EXPECT_FALSE(toggle->isOn());
    // Only the two accepted taps are listed; neither the silent set nor the refused tap adds an
    // entry.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
