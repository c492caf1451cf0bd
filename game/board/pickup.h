#pragma once
// Pickup: a one-cell reward lying on the board. The player taps it (through the ClickListener
// of its object), or a unit dropped onto its cell takes it; each kind decides what it grants,
// grants it through the game mode, leaves the grid and goes back to the pool.
//
// A pickup is taken once per stay on the board: a second tap in the same frame, or a tap on
// one already back in its pool, does nothing.

#include <memory>
#include <string>

#include "engine/connection.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace ZarnPlugin {
class ClickListener;
}

namespace Tolvar {

class Environment;
class GameState;
class Obstacle;

class Pickup : public engine::Component {
public:
    std::string PlaySoundOnPickup;  // authored sound id; empty plays nothing
    engine::Ref<ZarnPlugin::ClickListener> CListener;

    // What a unit calls on a pickup in its cell: the same as a tap.
    void PickMeUp();
    // GO: the object the pickup came from, normally the cleared obstacle.
    virtual void BeginPlay(engine::GameObject* /*GO*/) {}
    // Every kind starts its own with this step: the pickup sound.
    virtual void OnPickup();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void CListener_EventOnClick();

    // The level's board manager: the game mode's, or the scene's when no game mode runs.
    [[nodiscard]] static Environment* LevelEnvironment();

protected:
    // Off the grid; false when it was not standing there.
    bool LeaveGrid();
    void BackToPool();
    // Where the pickup's rewards and effects show: its cell, not a flight still under way.
    [[nodiscard]] engine::Vector3 PickupPosition() const;
    void SpawnDestroyEffect() const;
    // The game state a cleared obstacle's reward is reckoned with: the obstacle's own, else the
    // running level's.
    [[nodiscard]] static std::shared_ptr<const GameState> LevelGameState(const Obstacle& From);

private:
    void Take();

    engine::ScopedConnection ClickEvents;
    bool bTaken = false;
};

}  // namespace Tolvar
