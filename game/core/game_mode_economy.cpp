// GameMode: the economy entry points (every gain of the player in a level) and the events the
// game mode re-raises for the interface and the board.

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "framework/items/item_with_price.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/building.h"
#include "game/board/building_controller.h"
#include "game/board/obstacle_controller.h"
#include "game/board/unit_controller.h"
#include "game/core/constants.h"
#include "game/core/extension_methods.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/core/safe_numbers.h"

namespace Tolvar {

using ZarnPlugin::BigNum;
using ZarnPlugin::Item;
namespace Res = Constants::ResUIDs;
using ExtensionMethods::LevelFromPercent;

void GameMode::Credit(const BigNum& BN) {
    if (GState) GState->OnAddBigNum(BN);
    EventOnBigNumChange.Raise(BN, nullptr);
}

void GameMode::ItemDelta(const Item& AddMe) {
    if (AddMe.Type == Res::BOX) {
        OpenMultiBox(AddMe.UID);
    } else if (AddMe.UID == Res::TIME) {
        SkipTime(AddMe.Amount);
    } else if (AddMe.Type == Res::BOOST) {
        if (BSTController) BSTController->AddBoost(AddMe);
    } else if (GState) {
        GState->OnAddItem(AddMe);
    }
}

void GameMode::OnPickUp(const Item& AddMe, engine::Vector3 PickupPosition) {
    ShowAddAmountVFX(AddMe, PickupPosition);
    ItemDelta(AddMe);
    if ((AddMe.UID == Res::ELIXIR || AddMe.UID == Res::HARD) && UI) UI->SetResVFXForItem(PickupPosition, AddMe, 1);
}

void GameMode::OnPickUp(const BigNum& AddMe, engine::Vector3 PickupPosition) {
    ShowAddAmountVFX(AddMe, PickupPosition);
    Credit(AddMe);
    if (UI) UI->SetResVFXForBigNum(PickupPosition);
}

namespace {

template <class Amount>
void StartAddAmountLabel(const Amount& What, engine::Vector3 Position) {
    if (!ZarnPlugin::TheObjectPool::Has(Constants::VFX::AddItemAmount)) return;
    engine::GameObject* vfx = ZarnPlugin::TheObjectPool::Get(Constants::VFX::AddItemAmount, Position,
                                                             engine::Quaternion::identity(), true);
    if (!vfx) return;
    if (auto* label = vfx->GetComponentInChildren<IUIAddItemVFX>(true)) label->BeginPlay(What);
}

}  // namespace

void GameMode::ShowAddAmountVFX(const Item& I, engine::Vector3 PickupPosition) {
    StartAddAmountLabel(I, PickupPosition);
}

void GameMode::ShowAddAmountVFX(const BigNum& BN, engine::Vector3 PickupPosition) {
    StartAddAmountLabel(BN, PickupPosition);
}

void GameMode::BigNumDelta(const BigNum& BN) { Credit(BN); }

void GameMode::OpenMultiBox(const std::string& UID) {
    if (!GACHA) return;
    // A box whose rewards keep holding boxes (a chain authored in a circle) must end somewhere.
    if (BoxDepth >= MaxLootBoxDepth) {
        engine::Debug::LogError(fmt::format("Loot boxes nested deeper than {0}: {1} stays shut", MaxLootBoxDepth, UID),
                                this);
        return;
    }
    const std::vector<Item> rewards = GACHA->OpenMultiBox(UID);
    if (rewards.empty()) return;
    ++BoxDepth;
    for (const Item& reward : rewards) ItemDelta(reward);
    --BoxDepth;
    if (!EventOnGachaBoxOpen.Empty()) ++BoxPanelsOpened;
    EventOnGachaBoxOpen.Raise(UID, rewards);
}

void GameMode::SkipTime(std::int32_t Seconds) {
    if (Seconds <= 0) return;
    if (BController) {
        // The panel always gets a number: zero when no automated building earns anything.
        BigNum profit{Res::SOFT, 0};
        if (const auto p = BController->GetProfitForSeconds(static_cast<float>(Seconds))) {
            profit = *p;
            if (profit.Amount > 0) Credit(profit);
        }
        if (UI) UI->ShowTimeSkipPanel(profit, Seconds);
    }
    if (OController) OController->SkipTime(static_cast<float>(Seconds));
}

void GameMode::AddBoostAllMining() {
    if (BSTController) BSTController->AddBoost(Item(Res::BOOST, Res::BOOST_ALLMINING, 0));
}

bool GameMode::BuyItem(const ZarnPlugin::ItemWithPrice& IWP) {
    if (!GState || !GState->Items || !IWP.Cost) return false;
    Item remained;
    if (!GState->Items->Remove(*IWP.Cost, remained, true, false)) return false;
    if (IWP.Data) ItemDelta(*IWP.Data);
    return true;
}

void GameMode::GiveGiftReward(const Item* GiftItem, const BigNum* SoftProfit, engine::Vector3 Position) {
    if (SoftProfit) {
        OnPickUp(*SoftProfit, Position);
        return;
    }
    if (!GiftItem) return;
    const std::string& uid = GiftItem->UID;
    if (uid == Res::HARD || uid == Res::ELIXIR || uid == Res::TIME) {
        OnPickUp(*GiftItem, Position);
    } else if (uid == Res::UNIT) {
        if (UController) UController->SpawnFreeUnitSpawner(GiftItem->Amount);
    } else if (uid == Res::BOMB) {
        if (BombController) BombController->SpawnNewBombInternal(GiftItem->Amount, Position);
    }
}

void GameMode::OnSpinReward(const std::vector<Item>& Reward, const engine::Transform* SlotsPosition) {
    const engine::Vector3 at = SlotsPosition ? SlotsPosition->position() : engine::Vector3{};
    for (const Item& item : std::vector<Item>(Reward)) {
        if (item.UID == Res::HARD || item.UID == Res::ELIXIR) {
            ItemDelta(item);
            if (UI) {
                UI->SetResVFXForItem(at, item, 2);
                UI->ShowAddAmountVFX(item, at);
            }
        } else if (item.UID == Res::UNIT) {
            if (!UController) continue;
            const engine::Vector2Int range = UController->GetMinMaxUnitLevelOnTheMap();
            UController->SpawnFreeUnitSpawner(LevelFromPercent(item.Amount, range.y));
        } else if (item.UID == Res::TIME) {
            ItemDelta(item);
        } else if (item.UID == Res::BOMB) {
            if (BombController) {
                const std::int32_t highest = OController ? OController->MinMaxObstacleLevel.y : 1;
                const engine::Vector3 pos = UController ? UController->GetNewUnitSpawnPos() : engine::Vector3{};
                BombController->SpawnNewBombInternal(LevelFromPercent(item.Amount, highest), pos);
            }
            ItemDelta(item);
        }
    }
}

mpz_class GameMode::GetSoft() {
    if (!Exist()) return 0;
    const auto& state = I().GState;
    if (!state || !state->BNums) return 0;
    return state->BNums->Get(Res::SOFT)->Amount;
}

std::shared_ptr<SlotMachine> GameMode::GetSlotMachine() const {
    if (!SMData) engine::Debug::LogError("Slot machine data is NULL", this);
    return SMData;
}

bool GameMode::AreAllMinesActivated(const Building* UpToBuilding) const {
    return !BController || BController->AreAllMinesActivated(engine::IsAlive(UpToBuilding) ? UpToBuilding : nullptr);
}

void GameMode::UpdateCoef(const std::string& UID, float NewValue) {
    if (GState && GState->UpdateCoef(UID, NewValue)) EventOnCoefUpdate.Raise(UID, NewValue);
}

void GameMode::UController_EventOnUnitAdd(Unit* U) {
    UpdateUnitsAmount();
    EventOnUnitAdd.Raise(U);
}

void GameMode::UController_EventOnUnitRemove(Unit* U) {
    UpdateUnitsAmount();
    EventOnUnitRemove.Raise(U);
}

void GameMode::UController_EventOnUnitUpdate(Unit* U) { EventOnUnitUpdate.Raise(U); }

void GameMode::OController_EventOnObstacleRemove(Obstacle* O) { EventOnObstacleRemove.Raise(O); }

void GameMode::Items_EventOnItemChanged(const std::shared_ptr<Item>& Current, std::int32_t Delta, bool bInstant) {
    EventItemChange.Raise(Current, Delta, bInstant);
}

void GameMode::UpdateUnitsAmount() {
    if (GState) GState->UnitsInGame.x = UController ? UController->UnitsCount() : 0;
}

}  // namespace Tolvar
