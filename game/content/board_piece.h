#pragma once
// The start of every movable one-cell piece of the board (units, eggs, bombs, pickups): its
// name, the pool mark, a footprint a piece dropped on it may swap with, and a box the pointer
// hits. Each template adds what makes it its kind after these.

#include <string>

namespace engine {
class GameObject;
}

namespace Tolvar::Content {

void BuildMovablePiece(engine::GameObject& root, const std::string& name);

}  // namespace Tolvar::Content
