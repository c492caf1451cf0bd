/*
 * Hands the won item to the card view, then puts the view at its parent's origin; without a view,
 * Init does nothing.
 */
#include "game/interface/ui_new_card_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/interface/ui_card_view.h"

namespace Tolvar {

void UINewCardPanel::Init(const ZarnPlugin::Item& item) {
    if (!NewCardView) return;
    NewCardView->InitGiftedCard(item);
    NewCardView->transform().localPosition = engine::Vector3::zero();
}

}  // namespace Tolvar
