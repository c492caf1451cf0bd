/*
 * Stores callbacks through which the board and the two controllers reach each other. Lambdas that
 * need a controller hold an engine::Ref and resolve it at call time, so once it is gone they do
 * nothing or answer a default.
 */
#include "game/board/unit_board_hooks.h"

#include "engine/core/game_object.h"
#include "game/board/building_controller.h"
#include "game/board/environment.h"
#include "game/board/pickup.h"
#include "game/board/unit.h"
#include "game/board/unit_controller.h"

namespace Tolvar {

void ConnectUnitsAndBoard(UnitController& Units, Environment& Env) {
    Units.Env = &Env;
    Env.Hooks.OnNewUnit = [units = engine::Ref<UnitController>(&Units)](engine::GameObject& Placed,
                                                                        const FLevelEnvironment::FLevelObject& LO) {
        UnitController* controller = units.Get();
        Unit* unit = Placed.GetComponent<Unit>();
        // An object without a Unit gives null, which OnNewUnit refuses. Registering comes first so
        // that the unit has its board before its level update is raised.
        if (!controller || !controller->OnNewUnit(unit)) return;
        unit->UpdateLevel(LO.Level);
    };
    Env.Hooks.IsUnit = [](const engine::GameObject& GO) { return GO.GetComponent<Unit>() != nullptr; };
    Env.Hooks.IsPickup = [](const engine::GameObject& GO) { return GO.GetComponent<Pickup>() != nullptr; };
}

void ConnectUnitsAndBuildings(UnitController& Units, BuildingController& Buildings) {
    Units.GetForgeGridPos = [buildings = engine::Ref<BuildingController>(&Buildings)] {
        return buildings ? buildings->GetForgeGridPos() : engine::Vector2Int{0, 0};
    };
}

}  // namespace Tolvar
