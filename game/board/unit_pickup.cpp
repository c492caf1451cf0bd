#include "game/board/unit_pickup.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/dotween.h"
#include "framework/core/extension_methods.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/environment.h"
#include "game/board/grid_object.h"
#include "game/board/unit_controller.h"
#include "game/core/constants.h"

namespace Tolvar {

void UnitPickup::OnPickup() {
    // An egg taken while it still flies hatches on its cell, not in mid-air.
    engine::DOKill(transform());
    const GridObject* footprint = GetComponent<GridObject>();
    const engine::Vector3 at = footprint ? footprint->CurrentWorldPos : transform().position();
    if (ZarnPlugin::TheObjectPool::Has(Constants::VFX::UnitPickup))
        ZarnPlugin::TheObjectPool::Get(Constants::VFX::UnitPickup, at, engine::Quaternion::identity(), true);
    UnitController* controller = LevelUnitController();
    Environment* env = controller ? controller->Env.Get() : nullptr;
    if (env && env->RemoveObjFromGrid(&gameObject())) controller->SpawnNewUnit(this);
    ZarnPlugin::ExtensionMethods::CustomDestroy(&gameObject());
}

void UnitPickup::PoolEndPlay() { engine::DOKill(transform()); }

UnitController* UnitPickup::LevelUnitController() { return engine::FindObjectOfType<UnitController>(); }

}  // namespace Tolvar
