#pragma once
// Unit: the player's worker on the board. It owns its level and state, shows the look of its
// level (a separate object loaded under VisualParent) and answers its own spatial questions
// (whom it merges with where it stands, which obstacle is next to it) through the board manager.
//
// The board object also carries a GridObject (one cell, not static), a DragAndDrop, a
// PoolObject (pool tag "Unit") and the level label UIUnit as a child.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/event.h"
#include "engine/routine/routine.h"
#include "framework/pool/pool_object.h"
#include "game/board/obstacle_worker.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tolvar {

class Environment;
class Obstacle;
class UnitVisual;

class Unit final : public IObstacleWorker, public ZarnPlugin::IPoolObject {
public:
    enum class EState : int { NEW = 0, IDLE = 1, ACTION = 2, HAPPY = 3, TBA = 4 };
    using OnStateChange = engine::Event<Unit*>;
    using OnUnitUpdate = engine::Event<Unit*>;

    static constexpr const char* VisualAddressFormat = "Assets/_Tolvar/Prefabs/Units/UnitVisual_{0}.prefab";

    OnStateChange EventOnStateChange;
    OnUnitUpdate EventOnUnitUpdate;
    EState CurrentState = EState::NEW;
    std::int32_t Lvl = 1;  // no upper bound
    engine::Ref<engine::Transform> VisualParent;  // authored
    engine::Ref<UnitVisual> CurrentVisual;
    engine::Ref<Obstacle> ImWorkingOnIt;
    // The board the unit stands on; its controller hands it over when it registers the unit.
    engine::Ref<Environment> Env;

    // How looks are brought in: an address and a completion that may come on any later frame,
    // in any order. Unset: the engine's asynchronous loader.
    using LookLoader = std::function<void(const std::string& Address, std::function<void(engine::GameObject*)> Done)>;
    static inline LookLoader LoadLook;

    [[nodiscard]] Obstacle* WorkingOnIt() const override { return ImWorkingOnIt.Get(); }

    // Lvl = NewLevel, the look of that level, then EventOnUnitUpdate.
    void UpdateLevel(std::int32_t NewLevel);
    // Asks for the look of the current level and returns at once.
    void UpdateVisual();
    void ToggleWork(Obstacle* O, bool bWork) override;
    void SwitchState_Internal(EState NewState);
    void OnStartDrag();

    // The non-static unit of this level standing in this unit's own cell, or null.
    [[nodiscard]] Unit* GetNearestMergableUnit() const;
    // Picks up a pickup next to the unit when that pickup's cell is the best place for it.
    void CollectiPickup();
    // The nearest obstacle in the unit's cell or the four next to it, or null.
    [[nodiscard]] Obstacle* GetNearestObstacle() const;
    [[nodiscard]] float GetObstacleClearMF() const override;

    void OnLevelComplete();
    engine::Routine SwitchToHappyWithDelay(float Delay);

    // The look of a level: its own address, or that of the nearest lower level with a look,
    // so levels past the last authored look show the last one. Empty when no level has one.
    [[nodiscard]] static std::string GetVisualAddress(std::int32_t Level);

    void PoolBeginPlay() override {}
    // Back in the pool: the look of this life goes, and answers to its requests are ignored.
    void PoolEndPlay() override;

private:
    void HangLook(engine::GameObject& Look);
    void DropLook();

    std::uint64_t LatestLookRequest = 0;
    std::uint64_t PoolLife = 0;
    // The look object hung last, with or without a UnitVisual, so the next one replaces it.
    engine::Ref<engine::GameObject> CurrentLook;
};

}  // namespace Tolvar
