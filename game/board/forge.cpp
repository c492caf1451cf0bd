/*
 * Publishes the building's level as the obstacle profit coefficient when play begins and again
 * after a successful level change; without a game state, coefficient table or data record the
 * coefficient stays as it was.
 */
#include "game/board/forge.h"

#include "game/core/coefficients.h"
#include "game/core/constants.h"
#include "game/core/game_state.h"

namespace Tolvar {

void Forge::BeginPlay() {
    Building::BeginPlay();
    UpdateObstacleProfitCoef();
}

bool Forge::UpdateLevel(int Delta) {
    const bool bUpdated = Building::UpdateLevel(Delta);
    if (bUpdated) UpdateObstacleProfitCoef();
    return bUpdated;
}

void Forge::UpdateObstacleProfitCoef() {
    GameState* state = GetGameState();
    if (!state || !state->Coefs || !Data) return;
    state->Coefs->UpdateCoef(Constants::CoefficientsUIDs::ObstacleProfit, static_cast<float>(Data->LVL));
}

}  // namespace Tolvar
