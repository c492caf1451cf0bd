#pragma once
// UnitPickup: an egg. Tapping it (or dropping a unit on its cell) hatches a unit of UnitLevel
// on the egg's own cell, through the level's unit controller. An egg left by a cleared
// obstacle takes its level from the obstacle's.

#include <cstdint>

#include "framework/pool/pool_object.h"
#include "game/board/pickup.h"

namespace Tolvar {

class UnitController;

class UnitPickup final : public Pickup, public ZarnPlugin::IPoolObject {
public:
    float ObstacleUnitLvlModifier = 0.5f;
    std::int32_t UnitLevel = 1;

    // GO: the cleared obstacle the egg came from; its level sets the egg's.
    void BeginPlay(engine::GameObject* GO) override;
    void InitUnitLevelFromObstacle(engine::GameObject* GO);
    void OnPickup() override;

    void PoolBeginPlay() override {}
    // Off the board: a flight still under way ends here.
    void PoolEndPlay() override;

    // The level's unit controller, which hatches eggs; null when none runs.
    [[nodiscard]] static UnitController* LevelUnitController();
};

}  // namespace Tolvar
