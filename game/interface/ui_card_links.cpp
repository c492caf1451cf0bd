/*
 * Checks that GameMode exists before touching its instance, then narrows the stored part with
 * dynamic_cast, so callers need one null test.
 */
#include "game/interface/ui_card_links.h"

#include "game/core/game_mode.h"
#include "game/interface/ui_level.h"
#include "game/progression/cards_controller.h"

namespace Tolvar {

CardsController* LevelCards() {
    if (!GameMode::Exist()) return nullptr;
    return dynamic_cast<CardsController*>(GameMode::I().CController.Get());
}

UILevel* LevelHUD() {
    if (!GameMode::Exist()) return nullptr;
    return dynamic_cast<UILevel*>(GameMode::I().UI.Get());
}

}  // namespace Tolvar
