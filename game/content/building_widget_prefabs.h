#pragma once
// The world-space widgets that board objects carry, as the prefabs author them: the obstacle
// widget (level badge and a clearing ring) and the building widgets over each building's
// footprint, their buttons bound to the building's operations.
//
// A widget is a world-space canvas of 100 units to the cell, centred on the object's footprint.

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace Tolvar {
class Forge;
class Gateway;
class LevelGate;
class Mine;
class UIObstacle;
}  // namespace Tolvar

namespace Tolvar::Content {

// The widget of a one-cell obstacle, on the obstacle's object.
UIObstacle* AddObstacleWidget(engine::GameObject& Root);

// Each on the building's object; Centre is the middle of the footprint from the anchor cell.
void AddForgeWidget(engine::GameObject& Root, Forge& F, engine::Vector2 Centre);
void AddMineWidget(engine::GameObject& Root, Mine& M, engine::Vector2 Centre);
void AddGatewayWidget(engine::GameObject& Root, Gateway& G, engine::Vector2 Centre, engine::Vector2 Size);
void AddLevelGateWidget(engine::GameObject& Root, LevelGate& G, engine::Vector2 Centre, engine::Vector2 Size);

}  // namespace Tolvar::Content
