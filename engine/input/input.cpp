/*
 * Queues pointer reports as they arrive and replays them in order once a frame through a single
 * PointerInputModule, which works out hover, press, drag and scroll. The polled getters read the
 * button flags and the module's data, so a report shows in them only once ProcessFrame has handled
 * it. All of this state lives in the one static object that S() returns.
 */
#include "engine/input/input.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/app/application.h"
#include "engine/input/pointer_input_module.h"
#include "engine/ui/layout.h"

namespace engine {

namespace {
enum class Kind { Down, Move, Up, Scroll };

struct Pending {
    Kind kind;
    Vector2 value;
    int button;
};

struct InputState {
    std::vector<Pending> queue;
    PointerInputModule module;
    std::array<bool, 3> held{};
    std::array<bool, 3> down{};
    std::array<bool, 3> up{};
};

InputState& S() {
    static InputState state;
    return state;
}

bool ValidButton(int button) { return button >= 0 && button < 3; }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Drops a report with a NaN or infinite coordinate or a button outside 0 to 2, so ProcessFrame can
// index the three-entry arrays without checking again.
void Enqueue(Kind kind, Vector2 value, int button) {
    if (!Finite(value) || !ValidButton(button)) return;
    S().queue.push_back({kind, value, button});
}
}  // namespace

void Input::PointerDown(Vector2 screen, int button) { Enqueue(Kind::Down, screen, button); }
void Input::PointerMove(Vector2 screen) { Enqueue(Kind::Move, screen, 0); }
void Input::PointerUp(Vector2 screen, int button) { Enqueue(Kind::Up, screen, button); }
void Input::Scroll(Vector2 wheelSteps) { Enqueue(Kind::Scroll, wheelSteps, 0); }

bool Input::GetMouseButton(int button) { return ValidButton(button) && S().held[static_cast<std::size_t>(button)]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().down[static_cast<std::size_t>(button)]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().up[static_cast<std::size_t>(button)]; }

Vector3 Input::mousePosition() {
    const Vector2 p = S().module.data.position;
    return {p.x, p.y, 0};
}

int Input::touchCount() { return S().module.pressed ? 1 : 0; }

GameObject* Input::PointerOver() { return S().module.data.pointerCurrentRaycast.gameObject.Get(); }
bool Input::IsPointerOverUI() {
    const auto& hit = S().module.data.pointerCurrentRaycast;
    return hit.isUI && hit.isValid();
}
const PointerEventData& Input::CurrentPointer() { return S().module.data; }

void Input::SetBackgroundHandler(Component* handler) { S().module.background = handler; }
Component* Input::BackgroundHandler() { return S().module.background.Get(); }

float Input::DragThreshold() { return S().module.dragThreshold; }
void Input::SetDragThreshold(float pixels) {
    // A refused value leaves the old threshold in place. Zero is accepted and lets a drag begin on
    // the first movement.
    if (std::isfinite(pixels) && pixels >= 0) S().module.dragThreshold = pixels;
}

void Input::ProcessFrame() {
    auto& s = S();
    // The down and up flags last for one call, while held carries over. A press and release queued
    // together leave down and up both true and held false.
    s.down.fill(false);
    s.up.fill(false);
    const std::vector<Pending> events = std::move(s.queue);  // handlers may report more for the next frame
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
    s.queue.clear();
    if (events.empty()) {
        s.module.Refresh();
        return;
    }
    for (const Pending& e : events) {
        const auto b = static_cast<std::size_t>(e.button);
        switch (e.kind) {
            case Kind::Down:
                // The flags are set before the module sends its events, so a handler that polls
                // the button sees the press it is being told about.
                s.held[b] = true;
                s.down[b] = true;
                s.module.Press(e.value, e.button);
                break;
            case Kind::Move: s.module.Move(e.value); break;
            case Kind::Up:
                s.held[b] = false;
                s.up[b] = true;
                s.module.Release(e.value, e.button);
                break;
            case Kind::Scroll: s.module.Scroll(e.value); break;
        }
    }
}

void Input::Install() {
    Application::SetStage(FrameStage::Input, [] {
        // Layout comes first so that the hit tests in ProcessFrame see this frame's rectangles.
        UI::Layout::Rebuild();
        ProcessFrame();
    });
}

void Input::ResetForTests() {
    auto& s = S();
    s.queue.clear();
    // A fresh module also puts the drag threshold back to its default of 10.
    s.module = PointerInputModule{};
    s.held.fill(false);
    s.down.fill(false);
    s.up.fill(false);
    Install();
}

}  // namespace engine
