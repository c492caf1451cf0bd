/*
 * Drives DragAndDrop with simulated presses, moves and releases and checks where the object ends
 * up and what it reports. The input simulator runs a fixture frame as it goes, and the component
 * turns the pointer into a board point, adds Offset and moves the object. It raises START at the
 * first drag step and END at the release, and the fixture stores each report with the position at
 * that moment. Steps in between move the object silently.
 */
#include "game/board/drag_and_drop.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/box_collider.h"
#include "support/engine_fixture.h"
#include "support/input_simulator.h"
#include "support/math_print.h"
#include "support/ui_helpers.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Tolvar::DragAndDrop;
using EDragEvent = DragAndDrop::EDragEvent;

struct Raised {
    GameObject* go;
    EDragEvent type;
    // Copied inside the handler, since reading the position after the drag would show only the
    // final place and hide whether the move came before the report.
    Vector3 at;  // where the object stood when its handler ran
};

// A unit on the board under a camera of size 5: 96 pixels per world unit, centre (270, 480).
class DragAndDropTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cam = testsupport::MakeMainCamera();
        auto* go = GameObject::Create("unit");
        go->AddComponent<engine::BoxCollider>();
        drag = go->AddComponent<DragAndDrop>();
        drag->Offset = {0, 0.25f, -1};
        drag->EventOnDragNDrop.Add([this](GameObject* g, EDragEvent type) {
            raised.push_back({g, type, g->transform().position()});
        });
    }
    engine::Camera* cam = nullptr;
    DragAndDrop* drag = nullptr;
    std::vector<Raised> raised;
    testsupport::InputSimulator input{[this] { Frame(); }};
};

// In the first case the pointer travels (192, 96) pixels in four steps. The first step is (48, 24)
// pixels, or (0.5, 0.25) units, and the offset of 0.25 makes the start (0.5, 0.5). The whole way
// is (2, 1) units, ending at (2, 1.25).
TEST_F(DragAndDropTest, TheObjectFollowsTheBoardPointAndReportsStartAndEnd) {
    struct Case {
        Vector2 camera, unit;
        Vector2 from, to;
        Vector3 start, end;  // the board point of the first drag step and of the release, plus Offset
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, {270, 480}, {462, 576}, {0.5f, 0.5f, -1}, {2, 1.25f, -1}},
        {{0, 3}, {0, 3}, {270, 480}, {270, 288}, {0, 2.75f, -1}, {0, 1.25f, -1}},  // a scrolled board
    };
    for (const Case& c : cases) {
        raised.clear();
        cam->transform().localPosition = {c.camera.x, c.camera.y, -10};
        // The press lands on the screen centre, which is the camera's own position, so the unit
        // must stand there for its collider to be hit.
        drag->transform().localPosition = {c.unit.x, c.unit.y, 0};
        input.Drag(c.from, c.to);  // four steps: the drag begins at the first
        ASSERT_EQ(raised.size(), 2u) << c.camera.y;
        EXPECT_EQ(raised[0].go, &drag->gameObject());
        EXPECT_EQ(raised[0].type, EDragEvent::START);
        EXPECT_NEAR(raised[0].at.x, c.start.x, 1e-4f) << c.camera.y;
        EXPECT_NEAR(raised[0].at.y, c.start.y, 1e-4f) << c.camera.y;
        EXPECT_EQ(raised[0].at.z, -1.f);
        EXPECT_EQ(raised[1].go, &drag->gameObject());
        EXPECT_EQ(raised[1].type, EDragEvent::END);
        EXPECT_NEAR(raised[1].at.x, c.end.x, 1e-4f) << c.camera.y;
        EXPECT_NEAR(raised[1].at.y, c.end.y, 1e-4f) << c.camera.y;
        EXPECT_EQ(drag->transform().position(), raised[1].at);  // nothing moves it back
    }
}

TEST_F(DragAndDropTest, EveryDragStepMovesTheObjectWithoutAReport) {
    input.Press({270, 480});
    input.MoveTo({270 + 48, 480});
    ASSERT_EQ(raised.size(), 1u);
    // 96 pixels right and 96 down is (1, -1) in units; with the offset of 0.25 the height becomes
    // -0.75.
    input.MoveTo({270 + 96, 480 - 96});
    EXPECT_NEAR(drag->transform().position().x, 1.f, 1e-4f);
    EXPECT_NEAR(drag->transform().position().y, -0.75f, 1e-4f);
    EXPECT_EQ(raised.size(), 1u);
    input.Release({270 + 96, 480 - 96});
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(DragAndDropTest, ATapOrAWobbleIsNoDrag) {
    input.Tap({270, 480});
    // The pointer moves by (5, 3), not quite 6 pixels, whereas the 48-pixel step in the test
    // before does start a drag.
    input.Drag({270, 480}, {275, 483});  // under the input's drag threshold
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(drag->transform().position(), Vector3::zero());
}

}  // namespace
