/*
 * Gives an egg its unit level at the start of play and, when the egg is taken, clears its grid
 * cell and has the unit controller spawn a unit from it. The egg goes back to the pool last,
 * because SpawnNewUnit is handed this very object.
 */
#include "game/board/unit_pickup.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/dotween.h"
#include "framework/core/extension_methods.h"
#include "game/board/environment.h"
#include "game/board/obstacle.h"
#include "game/board/unit_controller.h"
#include "game/core/game_mode.h"
#include "game/core/safe_numbers.h"

namespace Tolvar {

void UnitPickup::BeginPlay(engine::GameObject* GO) { InitUnitLevelFromObstacle(GO); }

void UnitPickup::InitUnitLevelFromObstacle(engine::GameObject* GO) {
    const Obstacle* O = engine::IsAlive(GO) ? GO->GetComponent<Obstacle>() : nullptr;
    // Without a live source that has an Obstacle, UnitLevel stays as it was.
    if (!O) return;
    const float level = ObstacleUnitLvlModifier * static_cast<float>(O->Lvl);
    // With the default modifier 0.5, a level 6 obstacle gives 3; level 1 gives 0.5, which ends as
    // 1 however it rounds.
    UnitLevel = std::max(SafeNumbers::RoundToInt32(level), 1);
}

void UnitPickup::OnPickup() {
    Pickup::OnPickup();
    // An egg taken while it still flies hatches on its cell, not in mid-air.
    engine::DOKill(transform());
    SpawnDestroyEffect();
    UnitController* controller = LevelUnitController();
    Environment* env = controller ? controller->Env.Get() : nullptr;
    // The cell is cleared before the spawn, and an egg that was not on the grid hatches nothing.
    if (env && env->RemoveObjFromGrid(&gameObject())) controller->SpawnNewUnit(this);
    BackToPool();
}

void UnitPickup::PoolEndPlay() { engine::DOKill(transform()); }

UnitController* UnitPickup::LevelUnitController() {
    if (GameMode::Exist()) return GameMode::I().UController.Get();
    return engine::FindObjectOfType<UnitController>();  // a board without its game mode
}

}  // namespace Tolvar
