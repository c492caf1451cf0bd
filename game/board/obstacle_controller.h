#pragma once
// ObstacleController: the level's obstacles. Registers them, starts them, passes unit and
// coefficient changes on, and removes a cleared one: its reward goes on the board, then its
// building is unlocked or its object released, then the removal is announced.
//
// The board manager and the building controller plug in through PlaceRewardPickup and
// UnlockBuilding; the game mode sets GState and forwards its unit and coefficient events to
// the handlers.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/event.h"

namespace engine {
class GameObject;
}

namespace ZarnPlugin {
struct BigNum;
}

namespace Tolvar {

class GameState;
class IObstacleWorker;
class NonUnit;
class Obstacle;

// (O): the removed obstacle. A released one already reads as null through handles: compare
// by identity.
using OnObstacleRemove = engine::Event<Obstacle*>;

class ObstacleController : public engine::Component {
public:
    OnObstacleRemove EventOnObstacleRemove;
    std::optional<std::vector<engine::Ref<Obstacle>>> AllObstacles;  // made at the first registration
    // Lowest and highest level of the free-standing obstacles.
    engine::Vector2Int MinMaxObstacleLevel;
    // The level's game state, handed to every registered obstacle for its clearing time.
    std::shared_ptr<const GameState> GState;

    // Puts a reward taken from the pool on the board: the grid cell under it, the pickups
    // container, the pickup's BeginPlay with the obstacle's object. False when Reward is not a
    // pickup. Unset: the reward stays where the pool put it.
    std::function<bool(engine::GameObject& Reward, Obstacle& From)> PlaceRewardPickup;
    // Switches the building a cleared obstacle covered to UNLOCKED.
    std::function<void(NonUnit& Building)> UnlockBuilding;

    void OnNewObstacle(Obstacle* O);
    void BeginPlay();
    void EndPlay();
    void SkipTime(float Seconds);

    void GameMode_EventOnUnitRemove(IObstacleWorker* U);
    void GameMode_EventOnUnitUpdate(IObstacleWorker* U);
    void GameMode_EventOnCoefUpdate(const std::string& UID, float NewValue);

    void OnDestroy() override;

private:
    void O_EventOnProcessFinished(NonUnit* Obj, std::shared_ptr<ZarnPlugin::BigNum> GeneratedBigNum);
    void SpawnReward(Obstacle& O);
    void UnsubscribeFromObstacles();
};

}  // namespace Tolvar
