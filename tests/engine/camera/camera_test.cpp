/*
 * Checks that the camera's conversions between pixels, viewport and world undo each other at
 * different screen shapes, and that a brain component steers the main camera from whichever
 * virtual camera is live. The conversion tests set a screen size and compare with values worked
 * out by hand from an orthographic size of 5, which gives a view 10 units high. The virtual camera
 * tests change priorities or enabled states, and run frames only where the real camera has to
 * follow.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"
#include "support/ui_helpers.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class CameraTest : public testsupport::EngineTest {};

TEST_F(CameraTest, ScreenAndWorldRoundTripAtEveryAspect) {
    struct Aspect {
        int w, h;
    };
    for (const Aspect a : {Aspect{540, 960}, Aspect{800, 600}}) {
        engine::Screen::SetSize(a.w, a.h);
        auto* cam = testsupport::MakeMainCamera({1.5f, -2}, 5);
        // The orthographic size is half the view's height, so half the width is that times the
        // aspect: 5 * 540 / 960 = 2.8125 units on the first screen and about 6.67 on the second.
        const float halfW = 5.f * static_cast<float>(a.w) / static_cast<float>(a.h);
        // The screen's corners are the view's corners; the centre is the camera.
        const Vector3 lowLeft = cam->ScreenToBoardPoint({0, 0});
        const Vector3 upRight = cam->ScreenToBoardPoint({static_cast<float>(a.w), static_cast<float>(a.h)});
        EXPECT_NEAR(lowLeft.x, 1.5f - halfW, 1e-4f) << a.w;
        EXPECT_NEAR(lowLeft.y, -7.f, 1e-4f) << a.w;
        EXPECT_NEAR(upRight.x, 1.5f + halfW, 1e-4f) << a.w;
        EXPECT_NEAR(upRight.y, 3.f, 1e-4f) << a.w;
        EXPECT_EQ(lowLeft.z, 0.f);
        for (const Vector2 s : {Vector2{0, 0}, Vector2{12.5f, 700}, Vector2{static_cast<float>(a.w) / 2, 33}}) {
            const Vector3 back = cam->WorldToScreenPoint(cam->ScreenToBoardPoint(s));
            EXPECT_NEAR(back.x, s.x, 1e-3f) << a.w;
            EXPECT_NEAR(back.y, s.y, 1e-3f) << a.w;
        }
        for (const Vector3 w : {Vector3{0, 0, 0}, Vector3{-3.25f, 4, 0}, Vector3{8, -1, 0}}) {
            // xy() drops the depth, so this trip can only return points on the board plane; all
            // three samples have z = 0.
            const Vector3 back = cam->ScreenToBoardPoint(cam->WorldToScreenPoint(w).xy());
            EXPECT_NEAR(back.x, w.x, 1e-4f) << a.w;
            EXPECT_NEAR(back.y, w.y, 1e-4f) << a.w;
            const Vector3 viaViewport = cam->ViewportToWorldPoint(cam->WorldToViewportPoint(w));
            EXPECT_NEAR(viaViewport.x, w.x, 1e-4f) << a.w;
        }
        EXPECT_FLOAT_EQ(cam->WorldPerPixel(), 10.f / static_cast<float>(a.h));
        // Each pass makes its own main camera, so the old one has to go at once and not linger
        // into the next shape.
        engine::DestroyImmediate(&cam->gameObject());
    }
}

// The frame is the screen's width, capped at maxAspect times its height: 0.5 * 800 = 400 pixels. A
// 300-pixel screen stays below the cap and keeps its full width.
TEST_F(CameraTest, AWidestShapeKeepsTheScaleOnWiderScreensAndShowsMoreToTheSides) {
    auto* cam = testsupport::MakeMainCamera({1.5f, -2}, 5);
    cam->maxAspect = 0.5f;
    struct Case {
        int w, h;
        int frameWidth;  // the camera's frame in pixels
    };
    // Narrower than the shape, exactly it, and wider (where the frame is a centred column).
    for (const Case c : {Case{300, 800, 300}, Case{400, 800, 400}, Case{1280, 800, 400}}) {
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_EQ(cam->pixelWidth(), c.frameWidth) << c.w;
        EXPECT_FLOAT_EQ(cam->aspect(), static_cast<float>(c.frameWidth) / 800.f) << c.w;
        EXPECT_FLOAT_EQ(cam->WorldPerPixel(), 10.f / 800.f) << c.w;
        // The camera stays at the middle of the screen, and the frame's edges are viewport 0 and 1.
        const Vector3 centre = cam->WorldToScreenPoint({1.5f, -2, 0});
        EXPECT_NEAR(centre.x, static_cast<float>(c.w) / 2, 1e-3f) << c.w;
        // The spare width is split evenly: for 1280 pixels, (1280 - 400) / 2 = 440, so the frame
        // runs from 440 to 840.
        const float left = 0.5f * static_cast<float>(c.w - c.frameWidth);
        EXPECT_NEAR(cam->ScreenToViewportPoint({left, 0, 0}).x, 0.f, 1e-5f) << c.w;
        EXPECT_NEAR(cam->ScreenToViewportPoint({left + static_cast<float>(c.frameWidth), 0, 0}).x, 1.f, 1e-5f) << c.w;
        // Beyond the frame the world runs on at the same scale.
        const Vector3 edge = cam->ScreenToBoardPoint({0, 400});
        // For the 1280-pixel screen this is 1.5 - 640 * 0.0125 = -6.5, well left of the frame's
        // own edge at 1.5 - 200 * 0.0125 = -1.
        EXPECT_NEAR(edge.x, 1.5f - static_cast<float>(c.w) / 2 * 10.f / 800.f, 1e-4f) << c.w;
        const Vector3 back = cam->WorldToScreenPoint(edge);
        EXPECT_NEAR(back.x, 0.f, 1e-3f) << c.w;
    }
}

class VirtualCameras : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cam = testsupport::MakeMainCamera();
        brain = cam->gameObject().AddComponent<engine::CameraBrain>();
    }
    engine::VirtualCamera* Make(const char* name, int priority, Vector2 at, float size) {
        auto* go = engine::GameObject::Create(name);
        go->transform().localPosition = {at.x, at.y, -10};
        auto* v = go->AddComponent<engine::VirtualCamera>();
        v->Priority = priority;
        v->OrthographicSize = size;
        return v;
    }
    engine::Camera* cam = nullptr;
    engine::CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameras, TheHighestPriorityDrivesTheCameraAndASwitchBlends) {
    auto* playing = Make("playing", 10, {0, 0}, 5);
    auto* final = Make("final", 20, {0, 10}, 7);
    Frame();
    EXPECT_EQ(engine::VirtualCamera::Live(), final);
    EXPECT_EQ(cam->transform().position(), (Vector3{0, 10, -10}));  // the first is taken at once
    EXPECT_FLOAT_EQ(cam->orthographicSize, 7.f);

    final->Priority = 5;  // the level-complete step raises the playing camera instead
    // The blend is still running after 0.25 and finished by 0.75 in all. The midway check only
    // asks for a height strictly between 0 and 10, so it does not tie the test to one easing
    // curve.
    Advance(0.25);
    EXPECT_EQ(engine::VirtualCamera::Live(), playing);
    EXPECT_TRUE(brain->IsBlending());
    const float midY = cam->transform().position().y;
    EXPECT_GT(midY, 0.f);
    EXPECT_LT(midY, 10.f);
    Advance(0.5);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(cam->transform().position(), (Vector3{0, 0, -10}));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5.f);
}

TEST_F(VirtualCameras, TiesGoToTheLatestEnabledAndDisabledCamerasDropOut) {
    auto* a = Make("a", 10, {0, 0}, 5);
    auto* b = Make("b", 10, {0, 1}, 5);
    // Live() answers without a frame having run; with both priorities at 10, b wins because it was
    // enabled last.
    EXPECT_EQ(engine::VirtualCamera::Live(), b);
    // Switching a off and on again counts as a fresh enable, which moves it ahead of b.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(engine::VirtualCamera::Live(), a);
    a->gameObject().SetActive(false);
    EXPECT_EQ(engine::VirtualCamera::Live(), b);
    b->SetEnabled(false);
    EXPECT_EQ(engine::VirtualCamera::Live(), nullptr);
}

}  // namespace
