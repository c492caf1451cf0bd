/*
 * Writes the pair's x and y around a dash, (3, 5) as "3-5", then switches the object on.
 */
#include "game/interface/ui_mini_card_view.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace Tolvar {

void UIMiniCardView::Init(engine::Vector2Int Item) {
    if (CardsAmount) CardsAmount->text = fmt::format("{0}-{1}", Item.x, Item.y);
    gameObject().SetActive(true);
}

}  // namespace Tolvar
