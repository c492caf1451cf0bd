// The small scene components: spins, billboards, the frame-rate label, effects that take
// themselves away, collision exclusions, the camera selector, the background plane and the
// drag-to-spin control.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/pointer_event_data.h"
#include "engine/physics/physics2d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "framework/scene/camera_bg_plane.h"
#include "framework/scene/camera_toggle.h"
#include "framework/scene/cubic_function.h"
#include "framework/scene/disable_after_play.h"
#include "framework/scene/drag_rotate_tag.h"
#include "framework/scene/face_to_camera.h"
#include "framework/scene/fps_display.h"
#include "framework/scene/ignore_collisions_2d.h"
#include "framework/scene/rotate.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class SceneComponentsTest : public testsupport::EngineTest {
protected:
    // The tag, not the object's name, marks the main camera. It is set before the component is
    // added, so the camera never starts on an untagged object.
    engine::Camera* MainCamera() {
        auto* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        return go->AddComponent<engine::Camera>();
    }
};

// 90 degrees a second for half a second gives 45. At 30 frames a second each frame turns 3
// degrees, so the tolerance of 0.5 still catches one frame too many or too few. The other spin
// keeps its default speed and must disable itself without touching its rotation.
TEST_F(SceneComponentsTest, ASpinTurnsBySpeedTimesTimeAndAZeroSpinSwitchesOff) {
    auto* spinning = GameObject::Create("Fan")->AddComponent<ZarnPlugin::Rotate>();
    spinning->RotateSpeed = {0, 0, 90};
    auto* still = GameObject::Create("Rock")->AddComponent<ZarnPlugin::Rotate>();
    Advance(0.5, 30);
    EXPECT_NEAR(spinning->transform().localEulerAngles().z, 45.f, 0.5f);
    EXPECT_FALSE(still->enabled());
    EXPECT_EQ(still->transform().localRotation, engine::Quaternion::identity());
}

// The turn happens on the first frame, after the fields have been set. If the draws are spread
// evenly, about half of them are negative when negatives are allowed, so 40 objects without a
// single one would be next to impossible.
TEST_F(SceneComponentsTest, ARandomTurnOnStartStaysWithinItsAngles) {
    for (const bool negatives : {false, true}) {
        bool sawNegative = false;
        for (int i = 0; i < 40; ++i) {
            auto* turn = GameObject::Create("Tree")->AddComponent<ZarnPlugin::RotateOnStart>();
            turn->Angles = {0, 90, 0};
            turn->bRandomBetween = true;
            turn->bUseNegativesInRandom = negatives;
            Frame();
            float y = turn->transform().localEulerAngles().y;
            // Euler angles read back from 0 to 360, so a turn of -30 arrives as 330 and has to be
            // folded back before the range check.
            if (y > 180) y -= 360;
            EXPECT_GE(y, negatives ? -90.01f : -0.01f);
            EXPECT_LE(y, 90.01f);
            // The margin of one degree keeps rounding noise around zero from counting as a
            // negative turn.
            sawNegative = sawNegative || y < -1;
        }
        EXPECT_EQ(sawNegative, negatives);
    }
}

TEST_F(SceneComponentsTest, TheFrameRateLabelShowsWholeFramesPerSecondInItsColour) {
    struct Case {
        int fps;
        const char* text;
        engine::Color color;
    };
    // Each rate falls in a different colour band. The cases fix the colour at 10, 20 and 30 but
    // not the exact rates at which it changes.
    const Case cases[] = {
        {20, "20 FPS", {1, 0.92156863f, 0.015686275f, 1}},
        {30, "30 FPS", {0, 1, 0, 1}},
        {10, "10 FPS", {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        auto* go = GameObject::Create("FPS");
        auto* label = go->AddComponent<engine::Text>();
        go->AddComponent<ZarnPlugin::FPSDisplay>();
        Advance(0.6, c.fps);
        EXPECT_EQ(label->text, c.text) << c.fps;
        EXPECT_EQ(label->color, c.color) << c.fps;
        // The label is removed at once so that the next case runs with a single frame-rate
        // display.
        engine::DestroyImmediate(go);
    }
}

// A duration of 2 at double speed plays for 1 second, and the delay of 0.5 makes it 1.5. The
// object is therefore still on at 1.4 seconds and off at 1.6.
TEST_F(SceneComponentsTest, AnEffectSwitchesOffOnceItsSystemHasPlayed) {
    auto* go = GameObject::Create("Sparks");
    auto* system = go->AddComponent<engine::ParticleSystem>();
    system->duration = 2;
    system->simulationSpeed = 2;
    // The object stays inactive while it is wired up, so the component is first enabled with its
    // system and delay already in place.
    go->SetActive(false);
    auto* after = go->AddComponent<ZarnPlugin::DisableAfterPlay>();
    after->PS = system;
    after->Delay = 0.5f;
    go->SetActive(true);
    Advance(1.4);
    EXPECT_TRUE(go->activeSelf());
    Advance(0.2);
    EXPECT_FALSE(go->activeSelf());

    // Two seconds pass in this part, more than the 1.5 needed, but the switch in the middle
    // restarts the count and only 1 second of it has run by the end.
    go->SetActive(true);
    Advance(1);
    go->SetActive(false);  // switching off cancels what was pending
    go->SetActive(true);
    Advance(1);
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(SceneComponentsTest, ListedCollidersIgnoreEachOtherPairwise) {
    auto* a = GameObject::Create("A")->AddComponent<engine::Collider2D>();
    auto* b = GameObject::Create("B")->AddComponent<engine::Collider2D>();
    auto* c = GameObject::Create("C")->AddComponent<engine::Collider2D>();
    auto* other = GameObject::Create("D")->AddComponent<engine::Collider2D>();
    GameObject* holder = nullptr;
    {
        // The list is filled inside the scope, and the checks follow its end with no frame between
        // them, so the exclusions must be in force as soon as the scope closes.
        engine::BuildScope scope;
        holder = GameObject::Create("Holder");
        holder->AddComponent<ZarnPlugin::IgnoreCollisions2D>()->IgnoreUs = {a, b, c};
    }
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(a, b));
    // Asked in the opposite order to the list, which shows that the exclusion holds both ways.
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(c, a));
    EXPECT_FALSE(engine::Physics2D::GetIgnoreCollision(a, other));
}

// The second camera has no main tag. Its toggle switches off the whole object, not just itself,
// and it takes a frame to do so.
TEST_F(SceneComponentsTest, OnlyTheMainCameraKeepsItsToggleOn) {
    engine::Camera* main = MainCamera();
    auto* mainToggle = main->gameObject().AddComponent<ZarnPlugin::CameraToggle>();
    auto* second = GameObject::Create("Second Camera");
    second->AddComponent<engine::Camera>();
    second->AddComponent<ZarnPlugin::CameraToggle>();
    Frame();
    EXPECT_TRUE(mainToggle->gameObject().activeSelf());
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(SceneComponentsTest, TheBackgroundPlaneFillsTheViewFarBehind) {
    engine::Camera* cam = MainCamera();
    cam->orthographicSize = 4;
    cam->farClipPlane = 50;
    GameObject* plane = nullptr;
    {
        engine::BuildScope scope;
        auto* bg = cam->gameObject().AddComponent<ZarnPlugin::CameraBGPlane>();
        bg->bOrtho = true;
        bg->Scale = 2;
        bg->BGPlaneMat = std::make_shared<engine::Material>();
    }
    // Find may return null; the check turns a missing plane into a failed assertion instead of a
    // crash.
    plane = cam->transform().Find("Gradient Plane") ? &cam->transform().Find("Gradient Plane")->gameObject() : nullptr;
    ASSERT_NE(plane, nullptr);
    const auto& mesh = *plane->GetComponent<engine::MeshFilter>()->mesh;
    // In this mode the orthographic size serves as half the width, and half the height is that
    // size divided by the aspect.
    const float h = 4 / cam->aspect();
    EXPECT_EQ(mesh.vertices[0], (Vector3{-4, h, 1}));
    EXPECT_EQ(mesh.vertices[3], (Vector3{4, -h, 1}));
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 1, 3, 2}));
    // The vertices lie at z = 1 and the scale is 2, so the surface ends up at 48 + 2 * 1 = 50, the
    // depth of the far clip plane.
    EXPECT_EQ(plane->transform().localPosition, (Vector3{0, 0, 48}));
    EXPECT_EQ(plane->transform().localScale, (Vector3{2, 2, 2}));
    const engine::Vector4 uv = plane->GetComponent<engine::MeshRenderer>()->material->GetVector("_SecondTextureUV");
    EXPECT_FLOAT_EQ(uv.x, cam->aspect() * 2.8f);

    GameObject::Create("NoCamera")->AddComponent<ZarnPlugin::CameraBGPlane>();
    EXPECT_TRUE(log->Contains("[ERROR] CameraGradientBackground must be attached to the Camera!"));
}

// Only the forward directions are compared, so roll is not covered. The camera is tilted by 30
// degrees so that a board left unturned would fail.
TEST_F(SceneComponentsTest, ABillboardLooksTheWayTheCameraLooks) {
    engine::Camera* cam = MainCamera();
    cam->transform().SetEulerAngles({30, 0, 0});
    auto* board = GameObject::Create("Label")->AddComponent<ZarnPlugin::FaceToCamera>();
    Frame();
    const Vector3 f = board->transform().forward();
    const Vector3 want = cam->transform().forward();
    EXPECT_NEAR(f.x, want.x, 1e-4f);
    EXPECT_NEAR(f.y, want.y, 1e-4f);
    EXPECT_NEAR(f.z, want.z, 1e-4f);
}

TEST_F(SceneComponentsTest, ATapIsReportedAndADragSpinsTheModelWhichThenCoasts) {
    MainCamera();
    auto* control = GameObject::Create("Spinner")->AddComponent<ZarnPlugin::DragRotateTag>();
    auto* hero = GameObject::Create("Hero");
    control->SetHeroVisual(hero);
    control->bUseCanvasRaycater = true;
    int taps = 0;
    control->OnPointerUpEvent = [&] { ++taps; };

    // The control is given its events directly while Input holds the pointer state, so the test
    // must drive both. Input goes down before the handler is called and comes up after it, which
    // means the handlers run with the pointer still held. A press that does not move counts as a
    // tap.
    engine::PointerEventData press;
    press.position = {200, 400};
    engine::Input::PointerDown(press.position);
    control->OnPointerDown(press);
    Frame();
    control->OnPointerUp(press);
    engine::Input::PointerUp(press.position);
    EXPECT_EQ(taps, 1);

    engine::Input::PointerDown(press.position);
    control->OnPointerDown(press);
    Frame();
    engine::Input::PointerMove({260, 400});
    Frame();
    Frame();  // the spin goes on while the pointer moves
    engine::Input::PointerMove({320, 400});
    Frame();
    const float spun = hero->transform().localEulerAngles().y;
    // A small backward spin reads as almost 360, so it is folded to a signed angle before its size
    // is checked.
    EXPECT_GT(std::fabs(spun > 180 ? spun - 360 : spun), 1.f);
    control->OnPointerUp(press);
    engine::Input::PointerUp({320, 400});
    EXPECT_EQ(taps, 1);  // a drag is no tap
    // After release the delta shrinks to nine tenths each frame: 10 would become 9. It is read
    // before the frame runs so that exactly one step is measured.
    const float coast = control->DeltaPos.x;
    Frame();
    EXPECT_NEAR(control->DeltaPos.x, coast * 0.9f, 1e-4f);
}

// The coefficients run from the cube down to the constant: at 2 the terms are 8, -8, 6 and 4,
// which add up to 10.
TEST(CubicFunction, EvaluatesItsPolynomial) {
    constexpr ZarnPlugin::CubicFunction f{1, -2, 3, 4};
    EXPECT_FLOAT_EQ(f.Value(2), 8 - 8 + 6 + 4);
    EXPECT_FLOAT_EQ(f.Value(0), 4);
}

}  // namespace
