/*
 * Carries the item a cleared obstacle leaves, from BeginPlay, which asks the level's state for it,
 * to OnPickup, which hands it to the game mode.
 */
#include "game/board/item_pickup.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/board/obstacle.h"
#include "game/core/constants.h"
#include "game/core/extension_methods.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"

namespace Tolvar {

void ItemPickup::BeginPlay(engine::GameObject* GO) {
    const Obstacle* O = engine::IsAlive(GO) ? GO->GetComponent<Obstacle>() : nullptr;
    if (!O) {
        engine::Debug::LogError("Unable to find Obstacle component!", this);
        return;
    }
    AddMe = LevelGameState(*O)->GetItemObstacleProfit(O);
    UpdateAmountLabel();
}

void ItemPickup::OnEnable() {
    Pickup::OnEnable();
    UpdateAmountLabel();
}

void ItemPickup::UpdateAmountLabel() {
    // OnEnable may run before BeginPlay has set the item; the label then waits for BeginPlay's own
    // call.
    if (!AddMe || !AmountLabel) return;
    // Skipped time is seconds: shown as a time, not a number.
    AmountLabel->text = AddMe->UID == Constants::ResUIDs::TIME
                            ? ExtensionMethods::GetRemainedTime(static_cast<float>(AddMe->Amount))
                            : std::to_string(AddMe->Amount);
}

void ItemPickup::OnPickup() {
    Pickup::OnPickup();
    // Reported first, while the pickup still stands on the board, since its position is passed
    // along and the next two calls take it away.
    if (AddMe && GameMode::Exist()) GameMode::I().OnPickUp(*AddMe, PickupPosition());
    LeaveGrid();
    BackToPool();
}

}  // namespace Tolvar
