/*
 * Takes the pickup off the grid, draws its gift and only then returns it to the pool, so the
 * position handed on with the reward is read before the pickup goes back.
 */
#include "game/board/gift_pickup.h"

#include <optional>

#include "framework/items/item.h"
#include "framework/numbers/big_num.h"
#include "game/core/game_mode.h"
#include "game/core/game_mode_parts.h"

namespace Tolvar {

void GiftPickup::OnPickup() {
    Pickup::OnPickup();
    LeaveGrid();
    SpawnDestroyEffect();
    GiftRoutine();
    BackToPool();
}

void GiftPickup::GiftRoutine() {
    if (!GameMode::Exist()) return;
    GameMode& mode = GameMode::I();
    IBonusSpawner* bonuses = mode.Bonuses.Get();
    if (!bonuses) return;
    std::optional<ZarnPlugin::Item> item;
    std::optional<ZarnPlugin::BigNum> soft;
    bonuses->GetGift(item, soft);
    // The item's MaxAmount chooses between grant and offer even when a soft amount is drawn; the
    // soft amount then takes precedence over the item.
    const bool bForAds = item && item->MaxAmount > 0;
    const engine::Vector3 at = PickupPosition();
    IUILevel* ui = mode.UI.Get();

    if (soft) {
        if (!bForAds) mode.GiveGiftReward(nullptr, &*soft, at);
        else if (ui) ui->ShowAdGiftPanel(nullptr, &*soft, at);
        return;
    }
    if (!item || item->UID.empty()) return;
    if (!bForAds) mode.GiveGiftReward(&*item, nullptr, at);
    else if (ui) ui->ShowAdGiftPanel(&*item, nullptr, at);
}

}  // namespace Tolvar
