/*
 * Copies a bomb's level into its label on every update event from Awake until destruction,
 * ignoring a bomb that is no longer alive.
 */
#include "game/interface/ui_bomb.h"

#include <string>

#include "engine/ui/text.h"
#include "game/board/bomb.h"

namespace Tolvar {

void UIBomb::Awake() {
    if (Bomb* bomb = MyBomb.Get()) BombEvents = bomb->EventOnBombUpdate.Add<&UIBomb::MyUnit_EventOnBombUpdate>(this);
}

void UIBomb::OnDestroy() {
    BombEvents.Disconnect();
}

void UIBomb::MyUnit_EventOnBombUpdate(Bomb* B) {
    if (!engine::IsAlive(B) || !LvlLabel) return;
    LvlLabel->text = std::to_string(B->Lvl);
}

}  // namespace Tolvar
