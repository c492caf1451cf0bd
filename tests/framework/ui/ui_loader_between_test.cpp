/*
 * An overlay is faded in and out and a UI element is tweened between its hidden and shown states,
 * with callbacks recorded in `calls` so that their number and order can be compared. The overlay's
 * show and hide share one object and one fade group, so most cases start one while the other is
 * pending. A later Show wins: it cancels the hide together with its callback. Fades take half a
 * second, and the clock is stopped just short of that and just past it.
 */
#include "framework/ui/ui_loader_between.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/ui/ui_show_hide_element.h"
#include "support/engine_fixture.h"
#include "support/ui_helpers.h"

namespace {

using engine::GameObject;

class UILoaderBetweenTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Canvas* canvas = testsupport::MakeCanvas("Overlay");
        GameObject& go = canvas->gameObject();
        // Holds back the component's wake-up until SetUp returns, when the fade group, images and
        // both content objects are in place.
        engine::BuildScope scope;
        overlay = go.AddComponent<ZarnPlugin::UILoaderBetween>();
        overlay->FadeGroup = go.AddComponent<engine::CanvasGroup>();
        image = testsupport::MakeRect(&go, "Bcgr", {0.5f, 0.5f}, {540, 960})->gameObject().AddComponent<engine::Image>();
        overlay->LoaderBcgrImages = {image};
        overlay->NormalObject = GameObject::Create("Normal", &go);
        overlay->HintObject = GameObject::Create("Hint", &go);
    }

    ZarnPlugin::UILoaderBetween* overlay = nullptr;
    engine::Image* image = nullptr;
    std::vector<std::string> calls;
};

TEST_F(UILoaderBetweenTest, ShowCallsBackOnceAfterHalfASecondAndHideSwitchesItOff) {
    // Starts from a switched-off overlay, so Show has to activate the object before it can fade.
    overlay->gameObject().SetActive(false);
    overlay->Show([this] { calls.push_back("shown"); }, false);
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    EXPECT_EQ(overlay->timeToShowHide, 0.5f);
    // The image is made transparent within the Show call itself, before any time passes.
    EXPECT_EQ(image->color.a, 0.f);
    Advance(0.45);
    EXPECT_TRUE(calls.empty());
    Advance(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown"}));
    EXPECT_EQ(image->color.a, 1.f);
    EXPECT_EQ(overlay->FadeGroup->alpha, 1.f);

    overlay->Hide(nullptr, false);
    Advance(0.45);
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    Advance(0.1);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    // The hide was given a null callback, which is accepted, and the earlier \"shown\" callback is
    // not called again.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(UILoaderBetweenTest, AShowDuringAPendingHideKeepsItsCallback) {
    overlay->Hide([this] { calls.push_back("hidden"); }, false);
    Advance(0.3);
    overlay->Show([this] { calls.push_back("shown"); }, false);
    // The hide had 0.2 s left when Show came. One second runs past that moment, so a hide still
    // alive would have recorded \"hidden\" and switched the overlay off.
    Advance(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown"}));
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    EXPECT_EQ(overlay->FadeGroup->alpha, 1.f);
}

TEST_F(UILoaderBetweenTest, EveryHideIsOneHideThatAShowStops) {
    // Two hides in a row: one fade, both callbacks once, at its end.
    overlay->Hide([this] { calls.push_back("first"); }, false);
    Advance(0.3);
    overlay->Hide([this] { calls.push_back("second"); }, false);
    // Now 0.6 s after the first hide and 0.3 s after the second. Nothing has been called, so the
    // second hide restarted the half second; it ends at about 0.8 s, and the next step, to 0.9 s,
    // passes it.
    Advance(0.3);
    EXPECT_TRUE(calls.empty());
    Advance(0.3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(overlay->gameObject().activeSelf());

    // Neither two hides nor the hide that ends an overlay round can switch off a later Show.
    calls.clear();
    overlay->Hide(nullptr, false);
    overlay->Hide(nullptr, false);
    overlay->Show([this] { calls.push_back("shown"); }, false);
    Advance(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown"}));
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    overlay->ShowHideOverlay(nullptr, false);
    Advance(0.7);  // its hide has begun
    overlay->Show([this] { calls.push_back("shown again"); }, false);
    // The round's fade-in took the first 0.5 s, so its hide would end near 1.0 s, about 0.3 s into
    // this step. The overlay must outlast that point.
    Advance(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "shown again"}));
    EXPECT_TRUE(overlay->gameObject().activeSelf());
}

TEST_F(UILoaderBetweenTest, TheHintFlagPicksTheContentAndTheOverlayRunsItsActionBetweenFades) {
    // The alpha is read when the action runs, so the recorded text tells whether the fade-in had
    // finished by then.
    overlay->ShowHideOverlay([this] { calls.push_back(overlay->FadeGroup->alpha == 1.f ? "action at full" : "action"); },
                             true);
    EXPECT_FALSE(overlay->NormalObject->activeSelf());
    EXPECT_TRUE(overlay->HintObject->activeSelf());
    Advance(0.55);
    EXPECT_EQ(calls, (std::vector<std::string>{"action at full"}));
    // The second 0.55 s takes the clock to 1.1 s, past the fade-out that follows the action.
    Advance(0.55);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    // The hint choice belongs to a single call: a plain Show afterwards brings the normal content
    // back.
    overlay->Show(nullptr, false);
    EXPECT_TRUE(overlay->NormalObject->activeSelf());
    EXPECT_FALSE(overlay->HintObject->activeSelf());
}

class UIShowHideElementTest : public testsupport::EngineTest {};

TEST_F(UIShowHideElementTest, HideSwitchesTheElementOffOnWhicheverTweenEndsFirst) {
    engine::Canvas* canvas = testsupport::MakeCanvas();
    engine::RectTransform* rect = testsupport::MakeRect(&canvas->gameObject(), "Element", {0.5f, 0.5f}, {100, 100});
    auto* element = rect->gameObject().AddComponent<ZarnPlugin::UIShowHideElement>();
    // With both tweens on, two ends compete to switch the element off.
    element->bMove = true;
    element->bScale = true;
    element->HiddenPosition = {0, 500};
    element->ShownPosition = {0, 0};
    element->HiddenScale = {0, 0, 1};
    element->ShownScale = {1, 1, 1};

    element->Hide(true);
    Advance(0.35);
    EXPECT_FALSE(rect->gameObject().activeSelf());
    // Compared exactly: even if the scale tween ends first and the object goes inactive, the
    // position must have reached its hidden value.
    EXPECT_EQ(rect->anchoredPosition.y, 500.f);

    element->Show(false);
    EXPECT_TRUE(rect->gameObject().activeSelf());
    Advance(0.35);
    EXPECT_EQ(rect->anchoredPosition.y, 0.f);
    EXPECT_EQ(rect->localScale.x, 1.f);
}

}  // namespace
