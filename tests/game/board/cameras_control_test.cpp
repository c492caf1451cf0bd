/*
 * Exercises CamerasControl through a small hand-built scene and checks what it does to two virtual
 * cameras and in which order it raises its events. The end of the flight travels from the
 * Animator's clip event to AnimationEvents::OnAnimationComplete, and from there through
 * OnAnimationCompleteEvent to the control. The control raises the reward and UI events, which the
 * fixture writes into one list, so a single comparison covers order, repeats and strays. The tests
 * run a Frame before calling the control, and by then its handler is on the flight's event.
 */
#include "game/board/cameras_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/core/world.h"
#include "engine/ui/animator.h"
#include "game/board/animation_events.h"
#include "support/engine_fixture.h"
#include "support/math_print.h"
#include "support/ui_helpers.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::VirtualCamera;
using Tolvar::AnimationEvents;
using Tolvar::CamerasControl;
using V = std::vector<std::string>;

// The camera rig as a scene authors it, with a one-second final flight; the game mode's side is
// a log of what the control asked of it.
class CamerasControlTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cam = testsupport::MakeMainCamera();
        cam->gameObject().AddComponent<engine::CameraBrain>();
        ordinary = MakeVCam("CM OrdinaryVCam", nullptr, 10);

        // The rig carries the animator, the event relay and, as a child, the final camera, so
        // moving the rig moves the camera with it.
        auto* flight = GameObject::Create("FinalVCamRig");
        animator = flight->AddComponent<engine::Animator>();
        animator->clips = {engine::AnimationClip{"FinalFlight", 1.f, false, {"OnAnimationComplete"}}};
        // Disabled so that the clip does not run by itself; SetInMotion has to enable it, which
        // the flight test checks.
        animator->SetEnabled(false);
        events = flight->AddComponent<AnimationEvents>();
        animator->eventHandlers["OnAnimationComplete"].Add<&AnimationEvents::OnAnimationComplete>(events);
        finalVCam = MakeVCam("CM FinalVCam", flight, 0);
        finalVCam->gameObject().SetActive(false);
        sky = GameObject::Create("SkyCylinder");
        sky->SetActive(false);

        control = GameObject::Create("CamerasControl")->AddComponent<CamerasControl>();
        control->SkyCylinderGO = sky;
        control->VCamParent = &flight->transform();
        control->Animator = animator;
        control->FinalVCam = finalVCam;
        control->OrdinaryVCam = ordinary;
        control->AnimationEvents = events;
        control->Cam = cam;
        // The three handlers share one list because the tests care about the order between events
        // as well as their number.
        control->EventOnCollectCompletionReward.Add([this] { calls.emplace_back("reward"); });
        control->EventOnToggleUI.Add([this](bool on) { calls.emplace_back(on ? "show UI" : "hide UI"); });
        control->EventOnLevelCompleteAnimation.Add([this] { calls.emplace_back("level-complete looks"); });
    }

    // The priority decides which camera is live: the ordinary one starts at 10, the final one is
    // raised to 15 for the flight, and the ordinary one wins again at 20. The offset of -10 is
    // local, so a camera with a parent keeps that distance when the parent moves.
    static VirtualCamera* MakeVCam(const char* name, GameObject* parent, int priority) {
        auto* go = GameObject::Create(name, parent);
        go->transform().localPosition = {0, 0, -10};
        auto* v = go->AddComponent<VirtualCamera>();
        v->Priority = priority;
        return v;
    }

    engine::Camera* cam = nullptr;
    VirtualCamera* ordinary = nullptr;
    VirtualCamera* finalVCam = nullptr;
    engine::Animator* animator = nullptr;
    AnimationEvents* events = nullptr;
    GameObject* sky = nullptr;
    CamerasControl* control = nullptr;
    V calls;
};

TEST_F(CamerasControlTest, ThePreferredWidthFitsAcrossTheScreen) {
    struct Case {
        int w, h;
        float size;
    };
    // The orthographic size is half the visible height, so a width of 8 units needs 8 * h / w / 2.
    // For 480 x 960 that is 8 * 2 / 2 = 8, and for the square screen 8 * 1 / 2 = 4. The 540 and
    // 720 wide screens have the same 9:16 shape and so share one size.
    for (const Case c : {Case{480, 960, 8}, Case{540, 960, 7.111111f}, Case{720, 1280, 7.111111f}, Case{600, 600, 4}}) {
        // Builds a fresh scene for each size, so the control meets the new screen in its first
        // frame and nothing carries over from the previous case.
        TearDown();
        SetUp();
        engine::Screen::SetSize(c.w, c.h);
        Frame();
        EXPECT_FLOAT_EQ(ordinary->OrthographicSize, c.size) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.size) << c.w << " x " << c.h;  // the brain took it the same frame
        // The two bottom corners of the screen, taken back to the board, must lie 8 units apart;
        // this checks the visible result independently of the size formula.
        const Vector3 left = cam->ScreenToBoardPoint({0, 0});
        const Vector3 right = cam->ScreenToBoardPoint({static_cast<float>(c.w), 0});
        EXPECT_NEAR(right.x - left.x, 8.f, 1e-4f);
    }
}

TEST_F(CamerasControlTest, TheCompletionStepPaysOncePerLevel) {
    Frame();
    // The game mode's reward handler goes on to complete the level, which may ask again.
    control->EventOnCollectCompletionReward.Add([this] { control->OnAnimationComplete(); });
    // The reward handler added above calls back in while this call is still running. The paid mark
    // therefore has to be set before the reward event is raised, or the two would call each other
    // without end.
    control->OnAnimationComplete();
    EXPECT_EQ(calls, (V{"reward", "show UI"}));
    EXPECT_EQ(ordinary->Priority, 20);
    EXPECT_TRUE(control->IsCompletionPaid());
    // Once paid, the control has also taken its handler off the flight's event, so a late flight
    // end no longer reaches it.
    EXPECT_TRUE(events->OnAnimationCompleteEvent.Empty());

    control->OnAnimationComplete();  // the next-mine panel pressed twice
    events->OnAnimationComplete();   // a flight end arriving late
    EXPECT_EQ(calls, (V{"reward", "show UI"}));
}

TEST_F(CamerasControlTest, TheFinalFlightEndsInTheCompletionStepAndTheGameModeCannotPayAgain) {
    Frame();
    auto* gate = GameObject::Create("LevelGate");
    gate->transform().localPosition = {2, 30, 0};
    control->SetInMotion(&gate->transform());
    EXPECT_TRUE(sky->activeSelf());
    // Only the gate's height is used: 30 less 5 gives 25, while the gate's x of 2 is ignored and
    // the rig stays at 0.
    EXPECT_EQ(control->VCamParent->position(), (Vector3{0, 25, 0}));
    EXPECT_TRUE(finalVCam->gameObject().activeSelf());
    EXPECT_EQ(finalVCam->Priority, 15);
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(calls, (V{"hide UI", "level-complete looks"}));
    // The priorities are already set, but the live camera is checked only after the brain has had
    // a frame to act on them.
    Frame();
    EXPECT_EQ(VirtualCamera::Live(), finalVCam);

    // The clip lasts one second, so 1.1 seconds carries the animator past its end and the
    // completion step is reached through the event chain, with no direct call from the test.
    Advance(1.1);  // the clip's end
    EXPECT_EQ(calls, (V{"hide UI", "level-complete looks", "reward", "show UI"}));
    EXPECT_EQ(VirtualCamera::Live(), ordinary);  // 20 over the flight's 15
    control->OnAnimationComplete();
    EXPECT_EQ(calls.size(), 4u);
}

// A null gate is allowed: only the repositioning is skipped, and the final camera still gets its
// flight priority.
TEST_F(CamerasControlTest, WithoutALevelGateTheFlightStaysWhereItWas) {
    Frame();
    control->VCamParent->SetPosition({1, 2, 0});
    control->SetInMotion(nullptr);
    EXPECT_EQ(control->VCamParent->position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(finalVCam->Priority, 15);
}

TEST_F(CamerasControlTest, DestroyingTheControlLeavesNoHandlerOnTheFlight) {
    Frame();
    // Makes sure a handler was there to begin with; otherwise the empty check below would pass
    // without showing anything.
    ASSERT_EQ(events->OnAnimationCompleteEvent.Count(), 1u);
    engine::Destroy(&control->gameObject());
    Frame();
    EXPECT_TRUE(events->OnAnimationCompleteEvent.Empty());
    events->OnAnimationComplete();  // the flight ending later calls nothing that is gone
    EXPECT_TRUE(calls.empty());
}

// The reverse order of destruction: the control still holds pointers to the rig's parts when its
// own turn comes, and must not report an error while letting go of them.
TEST_F(CamerasControlTest, TheControlOutlivingTheFlightRigIsDestroyedQuietly) {
    Frame();
    engine::Destroy(&events->gameObject());
    Frame();
    engine::Destroy(&control->gameObject());
    Frame();
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

}  // namespace
