/*
 * Asks the obstacle's level state for the profit, shows it on the label and, on pickup, pays it to
 * the game mode before going back to the pool.
 */
#include "game/board/big_num_pickup.h"

#include "engine/core/game_object.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/board/obstacle.h"
#include "game/core/extension_methods.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"

namespace Tolvar {

void BigNumPickup::BeginPlay(engine::GameObject* GO) {
    const Obstacle* O = engine::IsAlive(GO) ? GO->GetComponent<Obstacle>() : nullptr;
    if (!O) {
        engine::Debug::LogError("Unable to find Obstacle component!", this);
        return;
    }
    Profit = LevelGameState(*O)->GetObstacleProfit(O);
    UpdateAmountLabel();
}

void BigNumPickup::OnEnable() {
    Pickup::OnEnable();
    UpdateAmountLabel();
}

void BigNumPickup::UpdateAmountLabel() {
    if (!Profit || !AmountLabel) return;
    AmountLabel->text = ExtensionMethods::GetBigNumWithPrefix(Profit->Amount.get_str());
}

void BigNumPickup::OnPickup() {
    Pickup::OnPickup();
    // The payment comes first, so PickupPosition is asked for before the pickup leaves its grid
    // and its place.
    if (Profit && GameMode::Exist()) GameMode::I().OnPickUp(*Profit, PickupPosition());
    LeaveGrid();
    BackToPool();
}

}  // namespace Tolvar
