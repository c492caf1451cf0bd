#include "game/interface/ui_unit.h"

#include <string>

#include "engine/ui/text.h"
#include "game/board/unit.h"

namespace Tolvar {

void UIUnit::Awake() {
    Subscribed = MyUnit;
    if (Unit* unit = Subscribed.Get()) unit->EventOnUnitUpdate.Add<&UIUnit::MyUnit_EventOnUnitUpdate>(this);
}

void UIUnit::OnDestroy() {
    if (Unit* unit = Subscribed.Get()) unit->EventOnUnitUpdate.Remove<&UIUnit::MyUnit_EventOnUnitUpdate>(this);
    Subscribed = nullptr;
}

void UIUnit::MyUnit_EventOnUnitUpdate(Unit* U) {
    if (!engine::IsAlive(U) || !LvlLabel) return;
    LvlLabel->text = std::to_string(U->Lvl);
}

}  // namespace Tolvar
