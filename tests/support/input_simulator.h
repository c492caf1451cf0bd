#pragma once
// Drives the pointer the way a player's hand does, one frame per step, through the same calls
// the window layer makes.

#include <functional>
#include <utility>

#include "engine/core/math.h"

namespace engine {
class RectTransform;
}

namespace testsupport {

class InputSimulator {
public:
    // frame: steps one whole frame (EngineTest::Frame).
    explicit InputSimulator(std::function<void()> frame) : frame(std::move(frame)) {}

    void Press(engine::Vector2 screen);
    void MoveTo(engine::Vector2 screen);
    void Release(engine::Vector2 screen);
    void Tap(engine::Vector2 screen);
    void Tap(engine::RectTransform& rect) { Tap(CenterOf(rect)); }
    // Press at from, `steps` moves to `to`, release there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 4);
    void Scroll(engine::Vector2 at, engine::Vector2 wheelSteps);

    // The centre of a rectangle on the screen, after the layout pass.
    static engine::Vector2 CenterOf(engine::RectTransform& rect);

private:
    std::function<void()> frame;
};

}  // namespace testsupport
