#include "game/board/camera_drag.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/box_collider.h"
#include "engine/input/input.h"
#include "support/engine_fixture.h"
#include "support/input_simulator.h"
#include "support/math_print.h"
#include "support/ui_helpers.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using Tolvar::CameraDrag;

// The playing camera at (-0.5, h, -10); the screen is 540 x 960, so a viewport is 960 pixels tall.
class CameraDragTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cam = testsupport::MakeMainCamera();
        vcam = engine::GameObject::Create("CM OrdinaryVCam")->AddComponent<engine::VirtualCamera>();
        vcam->transform().localPosition = {-0.5f, 0, -10};
        drag = engine::GameObject::Create("CameraDrag")->AddComponent<CameraDrag>();
        drag->MainCam = cam;
        drag->Cam = vcam;
    }

    void Place(float size, float h) {
        vcam->OrthographicSize = size;
        vcam->transform().localPosition = {-0.5f, h, -10};
    }
    [[nodiscard]] float Height() const { return vcam->transform().position().y; }

    static constexpr Vector2 centre{270, 480};
    engine::Camera* cam = nullptr;
    engine::VirtualCamera* vcam = nullptr;
    CameraDrag* drag = nullptr;
    testsupport::InputSimulator input{[this] { Frame(); }};
};

TEST_F(CameraDragTest, InitLimitsTheCameraToTheBoardAndStartsAboveTheForge) {
    struct Case {
        int rows;
        float size, h, forgeY;
        Vector2 minMax;
        float y;
    };
    const Case cases[] = {
        {20, 5, 0, -8, {-6.5f, 6.5f}, -4.25f},      // d = 10: 6.5 either side; forge + 0.75 x size
        {20, 5, 0, 10, {-6.5f, 6.5f}, 6.5f},        // a forge high up: held at the top
        {20, 5, 0, -30, {-6.5f, 6.5f}, -6.5f},      // and at the bottom
        {11, 5, 0, 0, {-2, 2}, 2},                  // d = 1
        {10, 5, 2, -8, {2, 2}, 2},                  // the board fits: no scrolling at all
        {8, 5, 2, 0, {2, 2}, 2},                    // smaller than the view
        {10, 4.75f, 1, 0, {1, 1}, 1},               // d = 0.5 rounds to 0
        {20, 4.75f, 0, 0, {-6.5f, 6.5f}, 3.5625f},  // d = 10.5 rounds to the even 10
        {20, 4.25f, 0, 0, {-7.5f, 7.5f}, 3.1875f},  // d = 11.5 rounds to the even 12
    };
    for (const Case& c : cases) {
        Place(c.size, c.h);
        drag->Init({8, c.rows}, c.forgeY);
        EXPECT_FLOAT_EQ(drag->MinMaxY.x, c.minMax.x) << c.rows << " rows, size " << c.size;
        EXPECT_FLOAT_EQ(drag->MinMaxY.y, c.minMax.y) << c.rows << " rows, size " << c.size;
        EXPECT_FLOAT_EQ(Height(), c.y) << c.rows << " rows, size " << c.size << ", forge " << c.forgeY;
        EXPECT_EQ(vcam->transform().position().x, -0.5f);
        EXPECT_EQ(vcam->transform().position().z, -10.f);
    }
}

TEST_F(CameraDragTest, APitchedCameraStartsLowerByItsPitchWithThreePointOneFour) {
    struct Case {
        float pitch, y;
    };
    // 40 rows and size 5 leave room enough; the camera is at z = -10, the forge at 0.
    for (const Case c : {Case{0, 3.75f}, Case{45, 13.74204f}, Case{30, 9.519964f}}) {
        Place(5, 0);
        vcam->transform().SetLocalEulerAngles({c.pitch, 0, 0});
        drag->Init({8, 40}, 0);
        EXPECT_NEAR(Height(), c.y, 2e-4f) << c.pitch;  // with pi, 45 degrees would give 13.75
    }
}

TEST_F(CameraDragTest, AFlingGlidesOnAndSlowsFrameByFrame) {
    Place(5, 0);
    drag->Init({8, 60}, -3.75f);  // starts at 0 with room to spare
    drag->DragSensitivity = 60;   // one frame of 1/30 s moves twice the drag speed
    drag->DeltaDragDump = 3;      // the glide keeps 90% of its speed each frame

    std::vector<float> heights;
    input.Press(centre);
    heights.push_back(Height());
    input.MoveTo(centre + Vector2{0, -48});  // the finger goes 0.05 of the screen down
    heights.push_back(Height());
    EXPECT_TRUE(drag->bDrag);
    EXPECT_FLOAT_EQ(drag->DeltaDrag, 0.05f);
    input.Release(centre + Vector2{0, -48});
    heights.push_back(Height());
    EXPECT_FALSE(drag->bDrag);
    EXPECT_EQ(drag->PrevDragPos, Vector3::zero());
    for (int i = 0; i < 4; ++i) {
        Frame();
        heights.push_back(Height());
    }
    const float expected[] = {0, 0.1f, 0.2f, 0.29f, 0.371f, 0.4439f, 0.50951f};
    ASSERT_EQ(heights.size(), std::size(expected));
    for (std::size_t i = 0; i < heights.size(); ++i) EXPECT_NEAR(heights[i], expected[i], 1e-5f) << "frame " << i;
}

TEST_F(CameraDragTest, AHeldStillFingerKeepsTheLastSpeedAndTheGlideStopsAtTheThreshold) {
    Place(5, 0);
    drag->Init({8, 60}, -3.75f);
    drag->DragSensitivity = 60;
    drag->DeltaDragDump = 3;
    drag->DragThreshold = 0.03f;

    input.Press(centre);
    input.MoveTo(centre + Vector2{0, -48});
    for (int i = 0; i < 3; ++i) Frame();  // held without moving: no slowing down
    EXPECT_NEAR(Height(), 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(drag->DeltaDrag, 0.05f);

    input.Release(centre + Vector2{0, -48});  // speeds 0.05, 0.045, 0.0405, 0.03645, 0.032805 move
    Advance(2);
    EXPECT_NEAR(Height(), 0.4f + 0.40951f, 1e-5f);
    EXPECT_NEAR(drag->DeltaDrag, 0.0295245f, 1e-6f);  // at the threshold, left as it is
}

TEST_F(CameraDragTest, TheCameraStopsAtTheBoardsEnds) {
    Place(5, 0);
    drag->Init({8, 12}, -3.75f);  // d = 2: 2.5 either side of 0
    ASSERT_EQ(drag->MinMaxY, (Vector2{-2.5f, 2.5f}));
    drag->DragSensitivity = 600;

    input.Press(centre);
    input.MoveTo(centre + Vector2{0, -96});  // a fast swipe down: the camera climbs
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(Height(), 2.5f);
    input.Release(centre + Vector2{0, -96});
    Advance(1);
    EXPECT_FLOAT_EQ(Height(), 2.5f);

    input.Press(centre);
    input.MoveTo(centre + Vector2{0, 200});  // and back up past the bottom
    Advance(1);
    EXPECT_FLOAT_EQ(Height(), -2.5f);
    input.Release(centre + Vector2{0, 200});
}

TEST_F(CameraDragTest, BoardObjectsTakeTheirOwnPressesAndLeavingThemEndsTheDrag) {
    Place(5, 0);
    drag->Init({8, 60}, -3.75f);
    auto* unit = engine::GameObject::Create("unit");
    unit->AddComponent<engine::BoxCollider>();
    unit->transform().localPosition = {0, 2, 0};  // 192 pixels above the centre

    input.Press({270, 672});  // on the unit
    EXPECT_FALSE(drag->bDrag);
    input.MoveTo({270, 600});
    EXPECT_EQ(drag->DeltaDrag, 0.f);
    input.Release({270, 600});

    input.Press(centre);  // on empty ground
    EXPECT_TRUE(drag->bDrag);
    input.MoveTo({270, 460});
    input.MoveTo({270, 672});  // onto the unit: the background is left
    EXPECT_FALSE(drag->bDrag);
    EXPECT_EQ(drag->PrevDragPos, Vector3::zero());
    EXPECT_NE(drag->DeltaDrag, 0.f);  // the camera glides on
    input.Release({270, 672});
}

TEST_F(CameraDragTest, OnlyAnEnabledDragTakesTheBackground) {
    EXPECT_EQ(engine::Input::BackgroundHandler(), drag);
    drag->SetEnabled(false);
    EXPECT_EQ(engine::Input::BackgroundHandler(), nullptr);
    input.Press(centre);
    EXPECT_FALSE(drag->bDrag);
    input.Release(centre);
    drag->SetEnabled(true);
    EXPECT_EQ(engine::Input::BackgroundHandler(), drag);
}

}  // namespace
