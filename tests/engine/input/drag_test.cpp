/*
 * Drives simulated presses, moves and wheel turns through the input system and checks which
 * callbacks arrive, in what order and with what data. The first fixture puts one recording object
 * with a collider at the middle of the screen, and its log of tagged calls shows what was
 * delivered. The second builds a scroll list on top of that and looks at how far the content moved
 * and which button counted a click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/screen.h"
#include "engine/input/box_collider.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "support/engine_fixture.h"
#include "support/input_simulator.h"
#include "support/pointer_recorder.h"
#include "support/ui_helpers.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using testsupport::PointerRecorder;
using V = std::vector<std::string>;

class Dragging : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        camera = testsupport::MakeMainCamera();
        unit = engine::GameObject::Create("unit")->AddComponent<PointerRecorder>();
        unit->log = &calls;
        unit->tag = "unit";
        unit->gameObject().AddComponent<engine::BoxCollider>();
    }
    static constexpr Vector2 centre{270, 480};
    std::vector<std::string> calls;
    engine::Camera* camera = nullptr;
    PointerRecorder* unit = nullptr;
    // The simulator gets the fixture's own frame function, so its steps are processed before the
    // test looks at the results.
    testsupport::InputSimulator input{[this] { Frame(); }};
};

// The threshold counts as reached at exactly 10 pixels: (6, 7) is about 9.2 away, while (6, 8) is
// sqrt(36 + 64) = 10. The move that begins the drag also sends the first drag event, and on
// release up comes before end.
TEST_F(Dragging, ADragBeginsTenPixelsFromThePressAndIsNeverAlsoAClick) {
    input.Press(centre);
    input.MoveTo(centre + Vector2{6, 7});  // 9.2 px away
    EXPECT_EQ(calls, (V{"unit.enter", "unit.down"}));
    EXPECT_FALSE(engine::Input::CurrentPointer().dragging);
    input.MoveTo(centre + Vector2{6, 8});  // 10 px: the drag begins
    EXPECT_EQ(calls, (V{"unit.enter", "unit.down", "unit.begin", "unit.drag"}));
    input.MoveTo(centre + Vector2{30, 8});
    input.Release(centre + Vector2{30, 8});
    EXPECT_EQ(calls, (V{"unit.enter", "unit.down", "unit.begin", "unit.drag", "unit.drag", "unit.up", "unit.end"}));

    calls.clear();  // a short wobble stays a click
    input.Drag(centre, centre + Vector2{5, 0});
    EXPECT_EQ(calls, (V{"unit.down", "unit.up", "unit.click"}));
}

TEST_F(Dragging, EventsCarryTheBoardPointUnderThePointer) {
    // Camera and unit shift together, so the centre pixel still hits the unit, now at board point
    // (2, 3). At 96 pixels per unit the move below lands at 2 + 48 / 96 = 2.5 and 3 - 96 / 96 = 2.
    camera->transform().localPosition = {2, 3, -10};  // the camera scrolled
    unit->transform().localPosition = {2, 3, 0};
    input.Press(centre);
    EXPECT_EQ(unit->last.worldPosition, (Vector3{2, 3, 0}));
    input.MoveTo(centre + Vector2{48, -96});  // half a unit right, one down
    const Vector3 w = unit->last.worldPosition;
    EXPECT_NEAR(w.x, 2.5f, 1e-4f);
    EXPECT_NEAR(w.y, 2.f, 1e-4f);
    EXPECT_EQ(w.z, 0.f);
    EXPECT_EQ(unit->last.pressPosition, centre);
    EXPECT_EQ(unit->last.delta, (Vector2{48, -96}));
    EXPECT_EQ(unit->last.pointerDrag.Get(), &unit->gameObject());
    input.Release(centre + Vector2{48, -96});
}

TEST_F(Dragging, TheBoardPointFollowsTheScreenSize) {
    engine::Screen::SetSize(720, 1280);  // 128 pixels per unit now
    // The enlarged collider reaches 2 units from the centre, so the press lands inside it at (424
    // - 360) / 128 = 0.5 and (512 - 640) / 128 = -1.
    unit->GetComponent<engine::BoxCollider>()->size = {4, 4, 1};
    input.Press({360 + 64, 640 - 128});
    EXPECT_NEAR(unit->last.worldPosition.x, 0.5f, 1e-4f);
    EXPECT_NEAR(unit->last.worldPosition.y, -1.f, 1e-4f);
    EXPECT_EQ(unit->last.position, (Vector2{424, 512}));
    input.Release({360 + 64, 640 - 128});
}

TEST_F(Dragging, QuickPressesOnTheSameObjectCountUp) {
    input.Tap(centre);
    EXPECT_EQ(unit->last.clickCount, 1);
    Advance(0.1);
    input.Tap(centre);
    EXPECT_EQ(unit->last.clickCount, 2);
    // The longer pause breaks the run, so the count starts again at 1 rather than reaching 3.
    Advance(0.5);
    input.Tap(centre);
    EXPECT_EQ(unit->last.clickCount, 1);
}

TEST_F(Dragging, TheGameCanPollThePointer) {
    // Feeds raw events and runs the frames by hand, because the down flag holds for a single frame
    // and an extra one would hide it.
    engine::Input::PointerDown({100, 200});
    Frame();
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    EXPECT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::mousePosition(), (Vector3{100, 200, 0}));
    Frame();
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
    engine::Input::PointerUp({100, 200});
    Frame();
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    EXPECT_EQ(engine::Input::touchCount(), 0);
    EXPECT_FALSE(engine::Input::GetMouseButton(7));
}

// A shop list: a 300 x 400 viewport showing the top of a 1000-unit-tall content of buttons.
class ScrollList : public Dragging {
protected:
    void SetUp() override {
        Dragging::SetUp();
        auto* canvas = testsupport::MakeCanvas();
        view = testsupport::MakeRect(&canvas->gameObject(), "viewport", {0.5f, 0.5f}, {300, 400});
        view->gameObject().AddComponent<engine::Image>();
        view->gameObject().AddComponent<engine::RectMask2D>();
        scroll = view->gameObject().AddComponent<engine::ScrollRect>();
        // Stretched across the viewport's top and hung from its upper edge, so anchoredPosition.y
        // is the distance scrolled: 0 shows the top, and 1000 - 400 = 600 shows the bottom.
        content = testsupport::MakeRect(&view->gameObject(), "content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        // Without inertia the content stays where the drag left it, so the tests can compare exact
        // positions.
        scroll->inertia = false;
        auto* row = testsupport::MakeRect(&content->gameObject(), "row", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 100});
        row->gameObject().AddComponent<engine::Image>();
        button = row->gameObject().AddComponent<engine::Button>();
        button->onClick.Add([this] { ++clicks; });
        // Starts 600 below the content's top, past the 400-unit viewport; at full scroll it takes
        // the place the first row had.
        auto* hidden = testsupport::MakeRect(&content->gameObject(), "far row", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -600}, {300, 100});
        farButton = hidden->gameObject().AddComponent<engine::Button>();
        hidden->gameObject().AddComponent<engine::Image>();
        farButton->onClick.Add([this] { ++farClicks; });
    }
    engine::RectTransform* view = nullptr;
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::Button* button = nullptr;
    engine::Button* farButton = nullptr;
    int clicks = 0, farClicks = 0;
    static constexpr Vector2 firstRow{270, 630};  // the viewport's top is at 680
};

TEST_F(ScrollList, DraggingAButtonScrollsTheListAndDoesNotClickIt) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
    input.Press(firstRow);
    input.MoveTo(firstRow + Vector2{0, 10});  // the drag begins here; the list follows from here on
    input.MoveTo(firstRow + Vector2{0, 160});
    input.Release(firstRow + Vector2{0, 160});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPointerDown());  // the button let go when the list took the drag
    EXPECT_NEAR(content->anchoredPosition.y, 150, 1e-3f);
    // The normalized position runs from 1 at the top to 0 at the bottom, so 150 of 600 scrolled
    // gives 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 150.f / 600.f, 1e-4f);

    // The list has 450 left to go but only 330 pixels of screen remain above the press, so the
    // drag has to keep counting beyond the screen.
    input.Drag(firstRow, firstRow + Vector2{0, 900});  // clamped at the bottom end
    EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3f);
    input.Tap(firstRow);  // the far row is under the pointer now
    EXPECT_EQ(farClicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollList, RowsOutsideTheViewportCannotBeHitAndNormalizedPositionsMoveTheContent) {
    input.Tap({270, 480 - 390});  // where the far row would be, below the viewport
    EXPECT_EQ(farClicks, 0);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3f);
    input.Scroll({270, 480}, {0, 1});  // the wheel turned up shows what is above
    EXPECT_NEAR(content->anchoredPosition.y, 300 - scroll->scrollSensitivity, 1e-3f);
}

TEST_F(ScrollList, AnElasticListSpringsBackAfterBeingPulledPastItsEnd) {
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;
    input.Press(firstRow);
    input.MoveTo(firstRow + Vector2{0, -100});
    input.MoveTo(firstRow + Vector2{0, -200});
    EXPECT_LT(content->anchoredPosition.y, 0.f);
    EXPECT_GT(content->anchoredPosition.y, -200.f);  // rubber: it gives less than the finger moved
    input.Release(firstRow + Vector2{0, -200});
    // The spring works over frames, so time has to pass before the content is back near 0.
    Advance(1.0);
    EXPECT_NEAR(content->anchoredPosition.y, 0.f, 0.5f);
}

}  // namespace
