#pragma once
// The board and the HUD are two spaces: the board's world seen through the main camera, and
// the HUD's screen-space canvas. An effect that flies from one to the other maps its points
// through the pixel they show on.

#include "engine/core/math.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace Tolvar::HudSpace {

// The point of the canvas's world on the pixel where the main camera shows a board point.
[[nodiscard]] engine::Vector3 BoardToCanvas(engine::Vector3 Board, const engine::Canvas& Canvas);
[[nodiscard]] engine::Vector3 CanvasToBoard(engine::Vector3 OnCanvas, const engine::Canvas& Canvas);
// The board point under an element of any canvas (a world-space element is on the board).
[[nodiscard]] engine::Vector3 BoardPointUnder(const engine::Transform& Element);

}  // namespace Tolvar::HudSpace
