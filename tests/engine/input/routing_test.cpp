#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/box_collider.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"
#include "support/input_simulator.h"
#include "support/pointer_recorder.h"
#include "support/ui_helpers.h"

namespace {

using engine::Vector2;
using testsupport::PointerRecorder;
using V = std::vector<std::string>;

// The main camera shows 96 pixels per world unit with the board's (0, 0) at the screen's
// centre (270, 480). A unit's collider sits there; the interface may cover it.
class Routing : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::MakeMainCamera();
        unit = Recorder(engine::GameObject::Create("unit"), "unit");
        unit->gameObject().AddComponent<engine::BoxCollider>();
        canvas = testsupport::MakeCanvas("HUD");
    }

    PointerRecorder* Recorder(engine::GameObject* go, const std::string& tag) {
        auto* r = go->AddComponent<PointerRecorder>();
        r->log = &calls;
        r->tag = tag;
        return r;
    }

    // An image under parent, 100 x 100 at the screen's centre.
    engine::Image* ImageAtCentre(engine::GameObject* parent, const std::string& name) {
        auto* rt = testsupport::MakeRect(parent, name, {0.5f, 0.5f}, {100, 100});
        return rt->gameObject().AddComponent<engine::Image>();
    }

    engine::Button* ButtonAtCentre(engine::GameObject* parent) {
        auto* image = ImageAtCentre(parent, "button");
        auto* button = image->gameObject().AddComponent<engine::Button>();
        button->onClick.Add([this] { ++clicks; });
        return button;
    }

    static constexpr Vector2 centre{270, 480};
    std::vector<std::string> calls;
    int clicks = 0;
    PointerRecorder* unit = nullptr;
    engine::Canvas* canvas = nullptr;
    testsupport::InputSimulator input{[this] { Frame(); }};
};

TEST_F(Routing, AButtonOverAColliderTakesTheClick) {
    unit->GetComponent<engine::BoxCollider>()->size = {2, 2, 1};  // 96 px either side of the centre
    ButtonAtCentre(&canvas->gameObject());                         // 50 px either side
    input.Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(calls.empty());
    input.Tap({270 + 70, 480});  // beside the button, still on the unit
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(calls, (V{"unit.enter", "unit.down", "unit.up", "unit.click"}));
}

TEST_F(Routing, AGroupThatDoesNotBlockRaycastsLetsThePointerThroughToTheBoard) {
    ButtonAtCentre(&canvas->gameObject());
    canvas->gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    input.Tap(centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(calls, (V{"unit.enter", "unit.down", "unit.up", "unit.click"}));
    EXPECT_FALSE(engine::Input::IsPointerOverUI());
}

// A button that cannot be used still catches the pointer when its image is a raycast target:
// no click, nothing for the board below, nothing for a handler above it. Only an image that is
// no raycast target lets the pointer through.
TEST_F(Routing, ANonInteractableButtonBlocksTheRayButDoesNotClick) {
    struct Case {
        const char* label;
        bool interactable, groupInteractable, raycastTarget;
        int clicks;
        V calls;
    };
    const Case cases[] = {
        {"usable", true, true, true, 1, {}},
        {"not interactable", false, true, true, 0, {}},
        {"locked by its group", true, false, true, 0, {}},
        {"not interactable, image no target", false, true, false, 0, {"unit.enter", "unit.down", "unit.up", "unit.click"}},
    };
    for (const Case& c : cases) {
        auto* panel = testsupport::MakeRect(&canvas->gameObject(), "panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        Recorder(&panel->gameObject(), "panel");
        auto* button = ButtonAtCentre(&panel->gameObject());
        button->interactable = c.interactable;
        button->gameObject().AddComponent<engine::CanvasGroup>()->interactable = c.groupInteractable;
        button->GetComponent<engine::Image>()->raycastTarget = c.raycastTarget;
        calls.clear();
        clicks = 0;
        input.Tap(centre);
        input.MoveTo({5, 5});  // leave, so the next case starts fresh
        std::erase_if(calls, [](const std::string& s) { return s.ends_with(".exit") || s == "panel.enter"; });
        EXPECT_EQ(clicks, c.clicks) << c.label;
        EXPECT_EQ(calls, c.calls) << c.label;
        engine::DestroyImmediate(&panel->gameObject());
    }
}

TEST_F(Routing, EventsBubbleUpToTheFirstObjectThatHandlesThem) {
    auto* button = ButtonAtCentre(&canvas->gameObject());
    auto* icon = ImageAtCentre(&button->gameObject(), "icon");  // drawn over the button, no handler
    icon->gameObject().AddComponent<engine::Text>()->text = "7";
    input.Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine::Input::CurrentPointer().pointerCurrentRaycast.gameObject.Get(), &icon->gameObject());
    EXPECT_TRUE(engine::Input::IsPointerOverUI());

    button->SetEnabled(false);  // a disabled handler is passed over
    auto* above = Recorder(&canvas->gameObject(), "canvas");
    (void)above;
    input.Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "canvas.click"), calls.end());
}

TEST_F(Routing, TheTopmostCanvasAndTheLastSiblingAreHitFirst) {
    auto* low = ImageAtCentre(&canvas->gameObject(), "low");
    auto* high = ImageAtCentre(&canvas->gameObject(), "high");
    Recorder(&low->gameObject(), "low");
    Recorder(&high->gameObject(), "high");
    input.Tap(centre);
    EXPECT_EQ(calls.back(), "high.click");  // drawn later, on top

    high->transform().SetAsFirstSibling();
    input.Tap(centre);
    EXPECT_EQ(calls.back(), "low.click");

    auto* popups = testsupport::MakeCanvas("Popups", 10);
    Recorder(&ImageAtCentre(&popups->gameObject(), "popup")->gameObject(), "popup");
    auto* later = testsupport::MakeCanvas("Later", 0);  // made later, but sorted below the pop-ups
    Recorder(&ImageAtCentre(&later->gameObject(), "later")->gameObject(), "later");
    input.Tap(centre);
    EXPECT_EQ(calls.back(), "popup.click");
    popups->sortingOrder = -1;
    input.Tap(centre);
    EXPECT_EQ(calls.back(), "later.click");  // same order as the HUD: the later canvas wins
}

TEST_F(Routing, OverlappingCollidersAreHitNearestTheCameraFirstThenBySortingOrder) {
    auto* obstacle = Recorder(engine::GameObject::Create("obstacle"), "obstacle");
    obstacle->gameObject().AddComponent<engine::BoxCollider>()->size = {3, 3, 1};
    obstacle->gameObject().AddComponent<engine::SpriteRenderer>()->sortingOrder = 5;
    unit->transform().localPosition.z = -0.5f;  // the unit stands in front
    input.Tap(centre);
    EXPECT_EQ(calls.back(), "unit.click");

    unit->transform().localPosition.z = 0;  // same depth: the higher sorting order wins
    input.Tap(centre);
    EXPECT_EQ(calls.back(), "obstacle.click");

    input.Tap({270 + 120, 480});  // only the big obstacle reaches 1.25 units to the right
    EXPECT_EQ(calls.back(), "obstacle.click");
    unit->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    obstacle->gameObject().SetActive(false);
    calls.clear();
    input.Tap(centre);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Routing, TheBackgroundHandlerGetsWhatNothingElseTakes) {
    auto* board = engine::GameObject::Create("camera drag");
    auto* background = Recorder(board, "background");
    engine::Input::SetBackgroundHandler(background);
    input.Tap({100, 100});
    EXPECT_EQ(calls, (V{"background.enter", "background.down", "background.up", "background.click"}));
    calls.clear();
    input.Tap(centre);
    EXPECT_EQ(calls, (V{"background.exit", "unit.enter", "unit.down", "unit.up", "unit.click"}));
    calls.clear();
    input.MoveTo({2000, 100});  // off the screen nothing is under the pointer
    EXPECT_EQ(calls, (V{"unit.exit"}));
    EXPECT_EQ(engine::Input::PointerOver(), nullptr);
}

TEST_F(Routing, HoverEntersAndExitsUpToTheCommonParent) {
    auto* panel = testsupport::MakeRect(&canvas->gameObject(), "panel", {0.5f, 0.5f}, {300, 100});
    panel->gameObject().AddComponent<engine::Image>();
    Recorder(&panel->gameObject(), "panel");
    auto* left = testsupport::MakeRect(&panel->gameObject(), "left", {0, 0.5f}, {100, 100});
    auto* right = testsupport::MakeRect(&panel->gameObject(), "right", {1, 0.5f}, {100, 100});
    Recorder(&left->gameObject().AddComponent<engine::Image>()->gameObject(), "left");
    Recorder(&right->gameObject().AddComponent<engine::Image>()->gameObject(), "right");
    input.MoveTo({120 + 20, 480});
    input.MoveTo({420 - 20, 480});
    input.MoveTo({270, 480});
    input.MoveTo({270, 900});
    EXPECT_EQ(calls, (V{"left.enter", "panel.enter", "left.exit", "right.enter", "right.exit", "panel.exit"}));
}

TEST_F(Routing, AWorldSpaceWidgetAboveABuildingTakesTheClickBeforeItsCollider) {
    auto* widget = engine::GameObject::Create("widget", &unit->gameObject());
    auto* rt = widget->AddComponent<engine::RectTransform>();
    widget->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    rt->sizeDelta = {100, 50};
    rt->localScale = {0.01f, 0.01f, 0.01f};  // one unit wide, half a unit high, over the unit's centre
    ButtonAtCentre(widget);  // a unit square
    unit->GetComponent<engine::BoxCollider>()->size = {2, 2, 1};
    input.Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(calls, (V{"unit.enter"}));  // the widget is the unit's child: hovering it hovers the unit
    input.Tap({270, 480 - 70});           // below the widget, still on the unit
    EXPECT_EQ(calls, (V{"unit.enter", "unit.down", "unit.up", "unit.click"}));
}

TEST_F(Routing, AHandlerMayDestroyWhatItWasToldAbout) {
    auto* button = ButtonAtCentre(&canvas->gameObject());
    button->onClick.Add([button] { engine::Destroy(&button->gameObject()); });
    input.Tap(centre);
    EXPECT_EQ(clicks, 1);
    input.Tap(centre);  // the button is gone: the unit is under the pointer again
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(calls, (V{"unit.enter", "unit.down", "unit.up", "unit.click"}));
}

// Moves go to every hovered object, so a camera drag on the background can follow the finger.
TEST_F(Routing, TheBackgroundFollowsThePointerWhileItMoves) {
    struct Dragger : engine::Component, engine::IPointerDownHandler, engine::IPointerMoveHandler, engine::IPointerUpHandler {
        std::vector<Vector2> moves;
        bool held = false;
        void OnPointerDown(engine::PointerEventData&) override { held = true; }
        void OnPointerMove(engine::PointerEventData& e) override {
            if (held) moves.push_back(e.position);
        }
        void OnPointerUp(engine::PointerEventData&) override { held = false; }
    };
    auto* dragger = engine::GameObject::Create("camera drag")->AddComponent<Dragger>();
    engine::Input::SetBackgroundHandler(dragger);
    input.MoveTo({100, 100});
    input.Drag({100, 100}, {100, 300}, 2);
    EXPECT_EQ(dragger->moves, (std::vector<Vector2>{{100, 200}, {100, 300}}));
    EXPECT_FALSE(dragger->held);
}

TEST_F(Routing, AButtonTintsForHoverPressAndDisabled) {
    auto* button = ButtonAtCentre(&canvas->gameObject());
    auto* image = button->GetComponent<engine::Image>();
    const auto& colors = button->colors;
    Frame();
    EXPECT_EQ(image->tint, colors.normalColor);
    input.MoveTo(centre);
    Advance(0.2);
    EXPECT_EQ(image->tint, colors.highlightedColor);
    input.Press(centre);
    Advance(0.2);
    EXPECT_EQ(image->tint, colors.pressedColor);
    input.Release(centre);
    button->interactable = false;
    Advance(0.2);
    EXPECT_EQ(image->tint, colors.disabledColor);
    EXPECT_EQ(image->color, engine::Color::white());  // the game's own colour is never touched
}

}  // namespace
