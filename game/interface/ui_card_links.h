#pragma once
// The running level's card controller and HUD as the card screens reach them: null when there
// is no level, or when its part is of another kind.

namespace Tolvar {

class CardsController;
class UILevel;

[[nodiscard]] CardsController* LevelCards();
[[nodiscard]] UILevel* LevelHUD();

}  // namespace Tolvar
