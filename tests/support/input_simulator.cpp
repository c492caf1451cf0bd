/*
 * Turns gestures into engine input calls and runs the frame callback after each, so the game sees
 * every step in a frame of its own. Tap and Drag are built from the single steps.
 */
#include "support/input_simulator.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace testsupport {

void InputSimulator::Press(engine::Vector2 screen) {
    engine::Input::PointerDown(screen);
    frame();
}

void InputSimulator::MoveTo(engine::Vector2 screen) {
    engine::Input::PointerMove(screen);
    frame();
}

void InputSimulator::Release(engine::Vector2 screen) {
    engine::Input::PointerUp(screen);
    frame();
}

void InputSimulator::Tap(engine::Vector2 screen) {
    Press(screen);
    Release(screen);
}

void InputSimulator::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
    // At least one move, which also keeps the division below from dividing by zero.
    steps = std::max(1, steps);
    Press(from);
    // Each point is measured from the start, so four steps stop at 25, 50, 75 and 100 percent and
    // the last lands on the target.
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Release(to);
}

void InputSimulator::Scroll(engine::Vector2 at, engine::Vector2 wheelSteps) {
    // The pointer moves first, within the same frame, so the wheel acts at this position.
    engine::Input::PointerMove(at);
    engine::Input::Scroll(wheelSteps);
    frame();
}

engine::Vector2 InputSimulator::CenterOf(engine::RectTransform& rect) {
    // Pending layout changes would otherwise leave an outdated rectangle.
    engine::UI::Layout::Rebuild();
    return rect.GetScreenRect().center();
}

}  // namespace testsupport
