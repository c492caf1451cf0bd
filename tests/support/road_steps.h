#pragma once
// Steps the road tests take as a player would, through the pointer.

#include <functional>

#include "support/input_simulator.h"

namespace engine {
class GameObject;
}

namespace testsupport {

// A tap on a button that must be there and shown.
void TapButton(InputSimulator& input, engine::GameObject* button);

// A mine's unlock reward is a box, opened on the spot: the player taps through it. Advance steps
// the game by the given seconds between taps.
void TapThroughBoxes(InputSimulator& input, const std::function<void(double)>& Advance);

}  // namespace testsupport
