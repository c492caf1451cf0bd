/*
 * Checks how panels appear and close, how a button state tints and locks its button, and how an
 * element moves between its hidden and shown places. Each fixture builds the smallest object tree
 * its component needs and sets the public fields directly. The tests then call a method and step
 * the clock by hand, looking just before and after the moment a change is due. References taken
 * before a close tell a destroyed object from one that is only switched off.
 */
#include "game/interface/ui_panel_big.h"

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/gradient.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "game/interface/show_hide_element.h"
#include "game/interface/ui_button_state.h"
#include "game/interface/ui_panel_pop_up.h"
#include "support/engine_fixture.h"
#include "support/ui_helpers.h"

namespace {

using engine::Color;
using engine::GameObject;
using Tolvar::UIPanelBig;

class PanelBasesTest : public testsupport::EngineTest {
protected:
    // A big panel as an asset: made by the loader, so closing gives it back there.
    UIPanelBig* SpawnBig(bool withRect, bool deleteOnClose) {
        // Every call registers the same name again, so the builder with the current two flags has
        // to replace the one from the call before.
        engine::Assets::RegisterPrefab("Test/BigPanel", [withRect, deleteOnClose](GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            auto* panel = root.AddComponent<UIPanelBig>();
            panel->DeleteOnClose = deleteOnClose;
            panel->InnerCGroup = root.AddComponent<engine::CanvasGroup>();
            // Without this rectangle the panel has nothing to scale and must end its show and
            // close by waiting instead.
            if (withRect) panel->ScalableRect = testsupport::MakeRect(&root, "Window", {0.5f, 0.5f}, {300, 300});
        });
        engine::Canvas* canvas = testsupport::MakeCanvas();
        UIPanelBig* made = nullptr;
        engine::Assets::InstantiateAsync("Test/BigPanel", &canvas->transform(),
                                         [&made](GameObject* go) { made = go ? go->GetComponent<UIPanelBig>() : nullptr; });
        // The callback writes to a local variable, so the frame that delivers the object has to
        // run before this function returns. The result is null when nothing was loaded or the
        // object has no big panel.
        Frame();
        return made;
    }
};

TEST_F(PanelBasesTest, ABigPanelGrowsInOnUnscaledTimeOrWaitsAQuarterSecondWithoutItsWindow) {
    struct Case {
        bool withRect;
        float timeScale;
        // The second row stops game time entirely, and the panel must still finish in the same 0.2
        // s.
        double finishedBy;
    } cases[] = {{true, 1, 0.2}, {true, 0, 0.2}, {false, 1, 0.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withRect);
        SCOPED_TRACE(c.timeScale);
        engine::Time::SetTimeScale(1);
        UIPanelBig* panel = SpawnBig(c.withRect, true);
        ASSERT_TRUE(panel);
        // Changed only after the panel exists, so that loading always runs at normal speed.
        engine::Time::SetTimeScale(c.timeScale);
        panel->Show();
        // Input is held off from the start of the show until its end, so a half-grown panel cannot
        // be pressed.
        EXPECT_FALSE(panel->InnerCGroup->blocksRaycasts);
        // Looks 0.05 s either side of the end: a panel due at 0.2 is still showing at 0.15 and
        // finished by 0.25, and one due at 0.25 is checked at 0.20 and 0.30.
        Advance(c.finishedBy - 0.05);
        EXPECT_TRUE(panel->IsShowing());
        Advance(0.1);
        EXPECT_FALSE(panel->IsShowing());
        EXPECT_TRUE(panel->InnerCGroup->blocksRaycasts);
        engine::Time::SetTimeScale(1);
        engine::DestroyImmediate(&panel->gameObject());
    }
}

TEST_F(PanelBasesTest, AClosedPanelIsReleasedWhenItDeletesOnCloseElseSwitchedOffForTheNextShow) {
    for (const bool withRect : {true, false}) {
        SCOPED_TRACE(withRect);
        UIPanelBig* spawned = SpawnBig(withRect, true);
        ASSERT_TRUE(spawned);
        const engine::Ref<UIPanelBig> handle(spawned);
        spawned->Show();
        // Longer than both show times, 0.2 s with the window and 0.25 s without, so the close
        // never interrupts a show.
        Advance(0.3);
        spawned->Close();
        Advance(0.3);  // a panel without its window still ends its close
        EXPECT_FALSE(handle);
        EXPECT_EQ(engine::FindObjectsOfType<UIPanelBig>(true).size(), 0u);

        UIPanelBig* kept = SpawnBig(withRect, false);
        ASSERT_TRUE(kept);
        kept->Show();
        Advance(0.3);
        kept->Close();
        Advance(0.3);
        // Taking a reference from the pointer after the close shows that the object still exists
        // before its fields are read.
        ASSERT_TRUE(engine::Ref<UIPanelBig>(kept));
        EXPECT_FALSE(kept->gameObject().activeSelf());
        // A kept panel was switched off by its close, so Show has to switch it on again and then
        // run a complete second appearance.
        kept->Show();
        EXPECT_TRUE(kept->gameObject().activeSelf());
        Advance(0.3);
        EXPECT_FALSE(kept->IsShowing());
        // A kept panel outlives its close, so it is removed by hand before the next round spawns
        // its own.
        engine::DestroyImmediate(&kept->gameObject());
    }
}

TEST_F(PanelBasesTest, APopUpThatDeletesOnCloseIsDestroyed) {
    engine::Canvas* canvas = testsupport::MakeCanvas();
    GameObject* go = GameObject::Create("Popup", &canvas->gameObject());
    go->AddComponent<engine::RectTransform>();
    auto* popup = go->AddComponent<Tolvar::UIPanelPopUp>();
    // Refers to the whole object and not just the component, so the check fails if only the panel
    // component were removed.
    const engine::Ref<GameObject> handle(go);
    popup->Show();
    Advance(0.6);
    popup->Close();  // no background: it ends after the show's time
    Advance(0.6);
    EXPECT_FALSE(handle);
}

class ButtonStateTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Canvas* canvas = testsupport::MakeCanvas();
        GameObject& go = testsupport::MakeRect(&canvas->gameObject(), "Button", {0.5f, 0.5f}, {100, 50})->gameObject();
        state = go.AddComponent<Tolvar::UIButtonState>();
        state->Button = go.AddComponent<engine::Button>();
        state->OuterImage = go.AddComponent<engine::Image>();
        state->OuterOutline = go.AddComponent<engine::Outline>();
        GameObject* inner = GameObject::Create("Inner", &go);
        state->InnerImage = inner->AddComponent<engine::Image>();
        // All eight colours differ, so a wrong index or the wrong list shows up. Index 0 tints the
        // outline, 1 the outer image, 2 the inner image or the gradient's start, and 3 the
        // gradient's end.
        state->ActiveColors = {Color::Hex(0x000001), Color::Hex(0x000002), Color::Hex(0x000003), Color::Hex(0x000004)};
        state->InactiveColors = {Color::Hex(0x000011), Color::Hex(0x000012), Color::Hex(0x000013), Color::Hex(0x000014)};
    }
    Tolvar::UIButtonState* state = nullptr;
};

TEST_F(ButtonStateTest, SwitchingTintsOnlyOnAChangeOfState) {
    // The button begins interactable, so this first call is a real change and applies the tints.
    state->SwitchTo(false);
    EXPECT_FALSE(state->IsInteractable());
    EXPECT_FALSE(state->OuterImage->raycastTarget);
    EXPECT_EQ(state->OuterOutline->effectColor, state->InactiveColors[0]);
    EXPECT_EQ(state->OuterImage->color, state->InactiveColors[1]);
    EXPECT_EQ(state->InnerImage->color, state->InactiveColors[2]);

    state->SwitchTo(true);
    EXPECT_EQ(state->OuterImage->color, state->ActiveColors[1]);
    state->OuterImage->color = Color::white();  // changed by hand
    // Asking for the state it already has must return early; a repeated tint would overwrite the
    // white set by hand.
    state->SwitchTo(true);
    EXPECT_EQ(state->OuterImage->color, Color::white());

    // With a gradient the inner image is left alone.
    auto* gradient = state->InnerImage->gameObject().AddComponent<engine::Gradient>();
    // The last switch left the button active, so going inactive below is a change and the gradient
    // branch does run.
    state->Gradient = gradient;
    state->InnerImage->color = Color::white();
    state->SwitchTo(false);
    EXPECT_EQ(gradient->startColor, state->InactiveColors[2]);
    EXPECT_EQ(gradient->endColor, state->InactiveColors[3]);
    EXPECT_EQ(state->InnerImage->color, Color::white());
}

TEST_F(ButtonStateTest, LockingNeedsBothStateObjects) {
    // Neither state object is set yet, so the request has no effect and the button stays usable.
    state->SetLocked(true);
    EXPECT_TRUE(state->IsInteractable());
    state->LockedStateGO = GameObject::Create("Locked", &state->gameObject());
    state->OpenedStateGO = GameObject::Create("Opened", &state->gameObject());
    state->SetLocked(true);
    EXPECT_FALSE(state->IsInteractable());
    EXPECT_TRUE(state->LockedStateGO->activeSelf());
    EXPECT_FALSE(state->OpenedStateGO->activeSelf());
    state->SetLocked(false);
    EXPECT_TRUE(state->IsInteractable());
    // Unlocking has to restore the outer image as a raycast target too, or the button would look
    // open but take no taps.
    EXPECT_TRUE(state->OuterImage->raycastTarget);
}

class ShowHideElementTest : public testsupport::EngineTest {
protected:
    Tolvar::ShowHideElement* Make() {
        engine::Canvas* canvas = testsupport::MakeCanvas();
        rect = testsupport::MakeRect(&canvas->gameObject(), "Element", {0.5f, 0.5f}, {100, 100});
        auto* element = rect->gameObject().AddComponent<Tolvar::ShowHideElement>();
        // Only movement is enabled here; scaling is left for the test that needs it. The hidden
        // and shown places lie 400 units apart on y, on either side of zero.
        element->bMove = true;
        element->HiddenPosition = {0, 300};
        element->ShownPosition = {0, -100};
        return element;
    }
    engine::RectTransform* rect = nullptr;
};

TEST_F(ShowHideElementTest, ShowFromHiddenJumpsFirstAndAKeptElementStaysWhereItHid) {
    Tolvar::ShowHideElement* element = Make();
    rect->anchoredPosition = {0, 50};
    // With false the element starts from its present place, so after one frame it lies between 50
    // and the shown -100.
    element->Show(false);
    Frame();
    EXPECT_LT(rect->anchoredPosition.y, 50.f);  // on its way from where it was
    EXPECT_GT(rect->anchoredPosition.y, -100.f);
    // With true it is put at the hidden 300 immediately, even in the middle of the earlier move,
    // which must not go on pulling it.
    element->Show(true);
    EXPECT_EQ(rect->anchoredPosition.y, 300.f);
    Advance(0.35);
    EXPECT_EQ(rect->anchoredPosition.y, -100.f);

    // Without the automatic disabling, the element stays active after hiding, so its final place
    // and size can be read.
    element->DisableAfterHide = false;
    element->bScale = true;
    element->HiddenScale = {0.5f, 0.5f};
    // Movement and scaling now run together, and both have to be complete within the same 0.35 s.
    element->Hide(false);
    Advance(0.35);
    EXPECT_TRUE(rect->gameObject().activeSelf());
    EXPECT_EQ(rect->anchoredPosition.y, 300.f);
    EXPECT_EQ(rect->localScale.x, 0.5f);
}

}  // namespace
