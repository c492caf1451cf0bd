#pragma once
// The card screens as the game authors them: the card view's template, the cards collection in
// the level's HUD, the card and mine upgrade pop-ups, the offer to pay for what is missing, and
// the upgrade and new-card panels.

namespace engine {
class GameObject;
}

namespace Tolvar {
class UILevel;
}

namespace Tolvar::Content {

inline constexpr char UICardViewAddress[] = "Assets/_Tolvar/Prefabs/UI/UICardView.prefab";

void RegisterCardPanelPrefabs();
// The collection, hidden, under the HUD; the HUD shows it through its opener.
void BuildCardsPanel(engine::GameObject& Hud, UILevel& Level);

}  // namespace Tolvar::Content
