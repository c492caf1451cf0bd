#include "game/content/camera_rig.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "game/board/animation_events.h"
#include "game/board/camera_drag.h"
#include "game/board/cameras_control.h"

namespace Tolvar::Content {

namespace {
// Cells are centred half a cell below and left of whole numbers around the origin, so the
// board's middle is (-0.5, -0.5) for cells one unit wide. The drag limits grow from here.
constexpr engine::Vector3 BoardCentreView{-0.5f, -0.5f, -10};
constexpr const char* FlightEndEvent = "OnAnimationComplete";
}  // namespace

void BuildCameraRig(engine::GameObject& parent) {
    auto* rig = engine::GameObject::Create("Cameras", &parent);

    auto* mainObject = engine::GameObject::Create("Main Camera", rig);
    mainObject->tag = "MainCamera";
    mainObject->transform().localPosition = BoardCentreView;
    auto* cam = mainObject->AddComponent<engine::Camera>();
    cam->maxAspect = 540.f / 960.f;  // the portrait the game is laid out for; wider windows see more to the sides
    mainObject->AddComponent<engine::CameraBrain>();

    auto* ordinaryObject = engine::GameObject::Create("CM OrdinaryVCam", rig);
    ordinaryObject->transform().localPosition = BoardCentreView;
    auto* ordinary = ordinaryObject->AddComponent<engine::VirtualCamera>();
    ordinary->Priority = 10;  // below the final flight's 15, below the level end's 20

    // The final flight: an animated parent carrying the final camera, off until the flight.
    auto* flightObject = engine::GameObject::Create("FinalVCamRig", rig);
    auto* animator = flightObject->AddComponent<engine::Animator>();
    animator->clips = {engine::AnimationClip{"FinalFlight", 4.f, false, {FlightEndEvent}}};
    animator->SetEnabled(false);
    auto* flightEnd = flightObject->AddComponent<AnimationEvents>();
    animator->eventHandlers[FlightEndEvent].Add<&AnimationEvents::OnAnimationComplete>(flightEnd);

    auto* finalObject = engine::GameObject::Create("CM FinalVCam", flightObject);
    finalObject->transform().localPosition = {0, 0, -10};
    auto* finalVCam = finalObject->AddComponent<engine::VirtualCamera>();
    finalVCam->Priority = 0;
    finalVCam->OrthographicSize = 9;
    finalObject->SetActive(false);

    auto* skyObject = engine::GameObject::Create("SkyCylinder", rig);
    skyObject->transform().localPosition = {0, 0, 50};  // behind the whole board
    auto* sky = skyObject->AddComponent<engine::SpriteRenderer>();
    sky->color = engine::Color::Hex(0x8FD3FF);
    sky->size = {60, 120};
    sky->sortingOrder = -100;
    skyObject->SetActive(false);

    auto* drag = engine::GameObject::Create("CameraDrag", rig)->AddComponent<CameraDrag>();
    drag->MainCam = cam;
    drag->Cam = ordinary;
    // The speed is in viewport heights per pointer move: these values make a drag roughly
    // follow the finger and a flick slow to a stop within a second or so.
    drag->DragThreshold = 0.0005f;
    drag->DragSensitivity = 600;
    drag->DeltaDragDump = 2.5f;

    auto* control = engine::GameObject::Create("CamerasControl", rig)->AddComponent<CamerasControl>();
    control->SkyCylinderGO = skyObject;
    control->VCamParent = &flightObject->transform();
    control->Animator = animator;
    control->FinalVCam = finalVCam;
    control->OrdinaryVCam = ordinary;
    control->AnimationEvents = flightEnd;
    control->PreferredWidth = 8;
    control->Cam = cam;
}

}  // namespace Tolvar::Content
