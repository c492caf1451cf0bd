/*
 * Fills the board manager's hooks, through which the loader gives placed pickups their recorded
 * content and placed bombs their controller and level. The record's UID selects which component is
 * looked up and which fields of the record are read. An object without the expected component is
 * left as it is.
 */
#include "game/board/pickup_board_hooks.h"

#include "engine/core/game_object.h"
#include "framework/items/item.h"
#include "framework/numbers/big_num.h"
#include "game/board/big_num_pickup.h"
#include "game/board/bomb.h"
#include "game/board/bomb_controller.h"
#include "game/board/environment.h"
#include "game/board/item_pickup.h"
#include "game/board/level_record_texts.h"
#include "game/board/pickup.h"
#include "game/board/unit_pickup.h"
#include "game/core/constants.h"

namespace Tolvar {

namespace Prefabs = Constants::GridObjectPrefabs;
namespace Res = Constants::ResUIDs;

void RestorePickup(engine::GameObject& Placed, const FLevelEnvironment::FLevelObject& LO) {
    // Null when the record has no additional data or an empty list, so the branches below need one
    // test for both.
    const std::string* first = LO.AdditionalData && !LO.AdditionalData->empty() ? &LO.AdditionalData->front() : nullptr;
    if (LO.UID == Prefabs::BigNumPickup) {
        auto* pickup = Placed.GetComponent<BigNumPickup>();
        if (!pickup) return;
        // A record without text means an amount of 0. A text such as 120 becomes the amount, while
        // one that does not parse keeps the template's Profit.
        if (!first) pickup->Profit = ZarnPlugin::BigNum{Res::SOFT, 0};
        else if (const auto amount = ParseBigIntegerText(*first)) pickup->Profit = ZarnPlugin::BigNum{Res::SOFT, *amount};
        pickup->UpdateAmountLabel();
    } else if (LO.UID == Prefabs::HardPickup || LO.UID == Prefabs::ElixirPickup || LO.UID == Prefabs::LootBoxPickup) {
        auto* pickup = Placed.GetComponent<ItemPickup>();
        if (!pickup) return;
        // LO.Level goes where the loot box passes a fixed 1. The box takes its id from the first
        // data entry instead, or an empty id when there is none.
        if (LO.UID == Prefabs::HardPickup) pickup->AddMe = ZarnPlugin::Item(Res::ResType, Res::HARD, LO.Level);
        else if (LO.UID == Prefabs::ElixirPickup) pickup->AddMe = ZarnPlugin::Item(Res::ResType, Res::ELIXIR, LO.Level);
        else pickup->AddMe = ZarnPlugin::Item(Res::BOX, first ? *first : std::string{}, 1);
        pickup->UpdateAmountLabel();
    } else if (LO.UID == Prefabs::UnitPickup) {
        // The unit's level is read from Index here, not from the record's Level.
        if (auto* egg = Placed.GetComponent<UnitPickup>()) egg->UnitLevel = LO.Index;
    }
}

void ConnectPickupsAndBoard(Environment& Env) { Env.Hooks.RestorePickup = &RestorePickup; }

void ConnectBombsAndBoard(BombController& Bombs, Environment& Env) {
    Bombs.Env = &Env;
    // The hook holds a handle, so once the controller is gone it finds null and does nothing.
    Env.Hooks.OnNewBomb = [bombs = engine::Ref<BombController>(&Bombs)](engine::GameObject& Placed,
                                                                        const FLevelEnvironment::FLevelObject& LO) {
        BombController* controller = bombs.Get();
        Bomb* bomb = Placed.GetComponent<Bomb>();
        // The bomb may be null at this point. OnNewBomb has to answer false for it, since true
        // leads straight to UpdateLevel.
        if (!controller || !controller->OnNewBomb(bomb)) return;
        bomb->UpdateLevel(LO.Level);
    };
    Env.Hooks.IsBomb = [](const engine::GameObject& GO) { return GO.GetComponent<Bomb>() != nullptr; };
}

}  // namespace Tolvar
