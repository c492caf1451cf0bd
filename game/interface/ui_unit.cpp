/*
 * Connects to the unit's update event in Awake, rewrites the label from the unit passed with each
 * raise, and disconnects on destruction.
 */
#include "game/interface/ui_unit.h"

#include <string>

#include "engine/ui/text.h"
#include "game/board/unit.h"

namespace Tolvar {

void UIUnit::Awake() {
    if (Unit* unit = MyUnit.Get()) UnitEvents = unit->EventOnUnitUpdate.Add<&UIUnit::MyUnit_EventOnUnitUpdate>(this);
}

void UIUnit::OnDestroy() {
    UnitEvents.Disconnect();
}

void UIUnit::MyUnit_EventOnUnitUpdate(Unit* U) {
    if (!engine::IsAlive(U) || !LvlLabel) return;
    LvlLabel->text = std::to_string(U->Lvl);
}

}  // namespace Tolvar
