/*
 * Checks a slider's value rules, its change events and its response to the pointer. The fixture
 * builds a bar with a fill child, and a listener appends announced values to a list. Tests set
 * values directly or through simulated input, then compare the value, the list and the fill's
 * right anchor, which shows the value as a fraction of the range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "support/engine_fixture.h"
#include "support/input_simulator.h"
#include "support/ui_helpers.h"

namespace {

using engine::Slider;

class SliderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* canvas = testsupport::MakeCanvas();
        // A 400 x 20 bar from x = 70 to 470, its fill inside.
        bar = testsupport::MakeRect(&canvas->gameObject(), "bar", {0.5f, 0.5f}, {400, 20});
        bar->gameObject().AddComponent<engine::Image>();  // what the pointer hits
        slider = bar->gameObject().AddComponent<Slider>();
        // With no size of its own beyond the anchors, the fill is exactly as wide as they are
        // apart, so moving the right anchor to 0.4 covers 40% of the bar.
        fill = testsupport::MakeRect(&bar->gameObject(), "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        slider->fillRect = fill;
        slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
    }
    engine::RectTransform* bar = nullptr;
    engine::RectTransform* fill = nullptr;
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValuesAreClampedAndRoundedWhenWholeNumbers) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // A half rounds up (12.5 gives 13), a value that is not a number falls back to the minimum,
    // and an empty range such as 5 to 5 has only one result.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2, 1},       {0, 1, false, -3, 0},
        {0, 60, true, 12.4f, 12},    {0, 60, true, 12.5f, 13},  {10, 20, false, 5, 10},
        {0, 1, false, NAN, 0},       {5, 5, false, 7, 5},
    };
    for (const Case& c : cases) {
        // One slider serves the whole table, so the previous row's bounds still apply here. Going
        // from 0..1 to 5..5, the new minimum is set while the maximum is still 1, and the result
        // must come out right all the same.
        slider->SetValueWithoutNotify(0);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(SliderTest, ChangesAreAnnouncedOnceAndBoundsClampTheValueAgain) {
    slider->SetMaxValue(100);  // the free-unit bar: maximum first, then the value
    slider->SetValue(40);
    // Setting the same value again is no change, so the list keeps a single 40.
    slider->SetValue(40);
    EXPECT_EQ(changes, (std::vector<float>{40}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.4f);

    slider->SetMaxValue(20);  // a lower maximum pulls the value down with it
    EXPECT_FLOAT_EQ(slider->value(), 20);
    EXPECT_EQ(changes, (std::vector<float>{40, 20}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.f);

    // The silent setter skips the listeners but still moves the fill: 5 of 20 is 0.25.
    slider->SetValueWithoutNotify(5);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
}

TEST_F(SliderTest, PressingTheBarSetsTheValueUnderThePointerAndDraggingFollowsIt) {
    testsupport::InputSimulator input([this] { Frame(); });
    // The bar starts at x 70 and is 400 wide, so 170 gives 100 / 400 = 0.25 and 375 gives 305 /
    // 400 = 0.7625.
    input.Press({170, 480});  // a quarter along the bar
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    input.MoveTo({375, 480});  // no threshold for a slider
    EXPECT_NEAR(slider->value(), 0.7625f, 1e-4f);
    input.Release({900, 480});  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 1.f);

    // The same tap would set 0.25 on a slider that accepts input, so a value still at 1 shows it
    // was ignored.
    slider->interactable = false;
    input.Tap({170, 480});
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
}

}  // namespace
