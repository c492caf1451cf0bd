/*
 * Pointer events are fed straight to the button components, the fixture's clock is stepped, and
 * the resulting scale, event count or animator state is read back. MakeButton builds the object
 * that the tests put their components on. The scale tests must point `scaled` at that object's
 * transform before they call ScaleAfter. Times are chosen just before or after the moment a state
 * should change, so an altered duration shows up as a failure.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/pointer_event_data.h"
#include "engine/time/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/ui/button_animation.h"
#include "framework/ui/double_click_listener.h"
#include "framework/ui/need_click_button.h"
#include "framework/ui/ui_button_click.h"
#include "support/engine_fixture.h"
#include "support/ui_helpers.h"

namespace {

using engine::GameObject;
using engine::PointerEventData;

class ButtonsTest : public testsupport::EngineTest {
protected:
    GameObject& MakeButton() {
        engine::Canvas* canvas = testsupport::MakeCanvas();
        auto* rect = testsupport::MakeRect(&canvas->gameObject(), "Button", {0.5f, 0.5f}, {100, 60});
        rect->gameObject().AddComponent<engine::Image>();
        return rect->gameObject();
    }
    // Moves the clock first and reads afterwards, so calls add up: 0.18 s and then 0.12 s reads
    // the scale 0.30 s after the release.
    float ScaleAfter(double seconds) {
        Advance(seconds, 100);
        return scaled->localScale.x;
    }
    engine::Transform* scaled = nullptr;
    PointerEventData pointer;
};

TEST_F(ButtonsTest, APressSqueezesAndAReleaseSpringsPastRestAndBack) {
    GameObject& go = MakeButton();
    auto* animation = go.AddComponent<ZarnPlugin::ButtonAnimation>();
    scaled = &go.transform();
    engine::Time::SetTimeScale(0);  // unscaled time: pressing works in a paused game
    animation->OnPointerDown(pointer);
    EXPECT_NEAR(ScaleAfter(0.2), 0.95f, 1e-3f);
    animation->OnPointerUp(pointer);
    EXPECT_NEAR(ScaleAfter(0.18), 1.03f, 1e-3f);
    EXPECT_NEAR(ScaleAfter(0.12), 1.f, 1e-3f);
}

TEST_F(ButtonsTest, DraggingOffAPressedButtonReturnsItWithoutTheSpring) {
    GameObject& go = MakeButton();
    auto* animation = go.AddComponent<ZarnPlugin::ButtonAnimation>();
    scaled = &go.transform();
    animation->OnPointerDown(pointer);
    ScaleAfter(0.1);
    animation->OnPointerExit(pointer);
    EXPECT_FALSE(animation->IsDown());
    EXPECT_NEAR(ScaleAfter(0.1), 1.f, 1e-3f);
    animation->OnPointerUp(pointer);
    // The exit has already ended the press, so this release must start no spring. The tolerance is
    // tighter here because the scale has to stay at rest, not just come near it.
    EXPECT_NEAR(ScaleAfter(0.1), 1.f, 1e-6f);
}

TEST_F(ButtonsTest, ADoubleClickIsASecondClickWithinTheDelay) {
    GameObject& go = MakeButton();
    auto* listener = go.AddComponent<ZarnPlugin::DoubleClickListener>();
    int doubles = 0;
    listener->EventDoubleClick.Add([&] { ++doubles; });
    std::vector<int> after;
    // Clicks fall at 0, 0.2, 0.4 and 0.6 s. A click that completes a pair is used up, so the third
    // one begins a new pair and the count goes 0, 1, 1, 2 instead of rising at the third.
    for (int click = 0; click < 4; ++click) {
        listener->OnPointerClick(pointer);
        after.push_back(doubles);
        Advance(0.2);
    }
    EXPECT_EQ(after, (std::vector<int>{0, 1, 1, 2}));
    Advance(0.6);
    listener->OnPointerClick(pointer);
    Advance(0.6);
    listener->OnPointerClick(pointer);
    EXPECT_EQ(doubles, 2);
}

TEST_F(ButtonsTest, TheAttentionAnimationPausesWhileTheButtonIsPressedAndSprings) {
    GameObject& go = MakeButton();
    auto* animator = go.AddComponent<engine::Animator>();
    auto* need = go.AddComponent<ZarnPlugin::NeedClickButton>();
    need->ButtonAnimator = animator;
    need->ButtonAnimation = go.AddComponent<ZarnPlugin::ButtonAnimation>();
    need->OnPointerDown(pointer);
    EXPECT_FALSE(animator->enabled());
    Advance(1);
    need->OnPointerUp(pointer);
    Advance(0.28, 100);  // the spring lasts releaseDurationSec, 0.3 s
    EXPECT_FALSE(animator->enabled());
    Advance(0.04, 100);
    EXPECT_TRUE(animator->enabled());

    // A press during the wait starts it over; turned off for good, nothing brings it back.
    need->OnPointerDown(pointer);
    need->OnPointerUp(pointer);
    Advance(0.1, 100);
    need->OnPointerDown(pointer);
    // This ends 0.4 s after the first release, past its 0.3 s spring. A wait left running from
    // that release would have switched the animator on by now.
    Advance(0.3, 100);
    EXPECT_FALSE(animator->enabled());
    need->OnPointerUp(pointer);
    need->TurnOffForever();
    // The release just before TurnOffForever had begun a wait; one second outlasts it, so it must
    // have been dropped.
    Advance(1);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(need->bIsOn);
    need->OnPointerUp(pointer);
    Advance(1);
    EXPECT_FALSE(animator->enabled());
    need->TurnOn();
    EXPECT_TRUE(animator->enabled() && need->bIsOn);
}

struct CountingClick final : ZarnPlugin::UIButtonClick {
    int clicks = 0;
    // Doesn't call the base method, which logs a warning.
    void OnButtonClick() override { ++clicks; }
};

TEST_F(ButtonsTest, AButtonScriptHearsItsButtonOnlyWhileEnabled) {
    GameObject& go = MakeButton();
    auto* button = go.AddComponent<engine::Button>();
    auto* script = go.AddComponent<CountingClick>();
    button->Press();
    script->SetEnabled(false);
    button->Press();
    script->SetEnabled(true);
    button->Press();
    EXPECT_EQ(script->clicks, 2);

    auto* base = GameObject::Create("Plain")->AddComponent<ZarnPlugin::UIButtonClick>();
    base->OnButtonClick();
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Implement method in inherited scripts..."), 1);
}

}  // namespace
