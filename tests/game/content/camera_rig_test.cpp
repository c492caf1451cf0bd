/*
 * Builds the camera rig in a scene of its own and checks it by running frames and feeding
 * simulated pointer input. The fixture makes a fresh scene for each test and finds the drag and
 * control components inside it. The tests then read the live virtual camera, the rendered camera
 * and the completion event. They run a frame before reading the cameras, so the view they measure
 * has been through an update.
 */
#include "game/content/camera_rig.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/board/camera_drag.h"
#include "game/board/cameras_control.h"
#include "support/engine_fixture.h"
#include "support/input_simulator.h"
#include "support/math_print.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Tolvar::CameraDrag;
using Tolvar::CamerasControl;

// The rig as the "Main" scene builds it.
class CameraRigTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        {
            engine::BuildScope scope;
            scene = GameObject::Create("Main");
            Tolvar::Content::BuildCameraRig(*scene);
        }
        drag = scene->GetComponentInChildren<CameraDrag>(true);
        control = scene->GetComponentInChildren<CamerasControl>(true);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them again.
        ASSERT_NE(drag, nullptr);
        ASSERT_NE(control, nullptr);
    }
    GameObject* scene = nullptr;
    CameraDrag* drag = nullptr;
    CamerasControl* control = nullptr;
    testsupport::InputSimulator input{[this] { Frame(); }};
};

TEST_F(CameraRigTest, ThePlayingCameraShowsTheBoardEightUnitsWide) {
    Frame();
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam, control->Cam.Get());
    EXPECT_NE(cam->GetComponent<engine::CameraBrain>(), nullptr);
    EXPECT_EQ(engine::VirtualCamera::Live(), control->OrdinaryVCam.Get());
    EXPECT_EQ(drag->Cam, control->OrdinaryVCam);
    EXPECT_FALSE(control->FinalVCam->gameObject().activeInHierarchy());
    // The orthographic size is half the view's height. At 540 by 960 the aspect is 0.5625, so a
    // view 8 units wide is about 14.22 high and the size is about 7.11.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 8.f / (2.f * 540.f / 960.f));
    EXPECT_EQ(engine::Input::BackgroundHandler(), drag);
}

TEST_F(CameraRigTest, DraggingEmptyGroundScrollsTheRenderedView) {
    Frame();
    drag->Init({8, 30}, -14.5f);  // a forge on the bottom row of 30
    Frame();
    engine::Camera* cam = engine::Camera::main();
    const float start = cam->transform().position().y;
    const float size = cam->orthographicSize;
    EXPECT_FLOAT_EQ(start, -14.5f + 0.75f * size);  // the forge low in the view
    // With a size of about 7.11 the centre starts near -9.17 and the view's lower edge near
    // -16.28, which is above the limit of -17.
    EXPECT_GT(start - size, -15.5f - 1.5f);         // and the board's bottom edge not far below

    input.Press({270, 480});
    input.MoveTo({270, 470});
    input.MoveTo({270, 440});
    input.Release({270, 440});
    Advance(1);
    // The finger moves 40 pixels, about 0.6 units at 67.5 pixels to the unit, so passing this
    // check takes more travel than the finger's own.
    EXPECT_GT(cam->transform().position().y, start + 1.f);  // swiping down brings the top closer
    EXPECT_LE(cam->transform().position().y, drag->MinMaxY.y);
}

TEST_F(CameraRigTest, TheFinalFlightsEndReachesTheCompletionStepOnce) {
    int paid = 0;
    control->EventOnCollectCompletionReward.Add([&] { ++paid; });
    Frame();
    control->SetInMotion(nullptr);
    Advance(5);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(engine::VirtualCamera::Live(), control->OrdinaryVCam.Get());
    // The flight has already ended by itself, so this repeated completion call must leave the
    // count at 1.
    control->OnAnimationComplete();
    EXPECT_EQ(paid, 1);
}

}  // namespace
