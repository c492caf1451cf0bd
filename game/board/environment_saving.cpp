/*
 * Turns the objects standing on a running level's board into the records a saved map is made of.
 * The walk goes container by container, and each child is matched to its kind, whose converter
 * starts from the shared footprint record and adds what that kind must keep. Objects that yield no
 * record are left out of the list. The finished save also carries the current time and the level
 * definition. Nothing on the board is changed along the way.
 */
#include "game/board/environment_saving.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/time/clock.h"
#include "game/board/big_num_generator.h"
#include "game/board/big_num_pickup.h"
#include "game/board/bomb.h"
#include "game/board/building.h"
#include "game/board/building_records.h"
#include "game/board/environment.h"
#include "game/board/gift_pickup.h"
#include "game/board/grid_object.h"
#include "game/board/item_pickup.h"
#include "game/board/level_record_texts.h"
#include "game/board/obstacle.h"
#include "game/board/pickup.h"
#include "game/board/unit.h"
#include "game/board/unit_pickup.h"
#include "game/core/constants.h"

namespace Tolvar {

using FLevelObject = FLevelEnvironment::FLevelObject;

namespace {

// The record's common part: kind and footprint; none without a footprint.
std::optional<FLevelObject> Footprint(const engine::Component& C, const char* UID, GridObject::EType Type) {
    // The cell is the last recorded placement, so an object lifted by a drag at this moment is
    // saved where it came from. Level is left to the converters, and Index stays -1 unless one of
    // them sets it.
    const GridObject* footprint = C.GetComponent<GridObject>();
    if (!footprint) return std::nullopt;
    FLevelObject record;
    record.UID = UID;
    record.Type = Type;
    record.Index = -1;
    record.Size = footprint->SizeInCells;
    record.GridPosition = footprint->CurrentGridPos;
    return record;
}

// Has to list the same kinds as the dispatch in GetFLevelObject(const Pickup*). A kind missing
// here is logged as an error and not saved; one missing there is dropped without a message.
bool IsSavedPickupKind(const Pickup* P) {
    return dynamic_cast<const UnitPickup*>(P) || dynamic_cast<const BigNumPickup*>(P) ||
           dynamic_cast<const ItemPickup*>(P) || dynamic_cast<const GiftPickup*>(P);
}

// What a container's children are, tried before the general order: on the biggest board the
// failed casts of that order were a fifth of a save. Anything else still takes the general order.
enum class EExpected { Any, Unit, Building, Obstacle, Bomb };

// A wrong expectation costs one failed lookup and then falls through to the general order. Once
// the expected component is found its converter's answer is final, even when that is no record.
std::optional<FLevelObject> RecordOf(const engine::GameObject* GO, EExpected Kind) {
    if (engine::IsAlive(GO)) {
        switch (Kind) {
            case EExpected::Unit:
                if (const auto* unit = GO->GetComponent<Unit>()) return ExtensionMethods::GetFLevelObject(unit);
                break;
            case EExpected::Building:
                if (const auto* building = GO->GetComponent<Building>()) return ExtensionMethods::GetFLevelObject(building);
                break;
            case EExpected::Obstacle:
                if (const auto* obstacle = GO->GetComponent<Obstacle>()) return ExtensionMethods::GetFLevelObject(obstacle);
                break;
            case EExpected::Bomb:
                if (const auto* bomb = GO->GetComponent<Bomb>()) return ExtensionMethods::GetFLevelObject(bomb);
                break;
            case EExpected::Any: break;
        }
    }
    return ExtensionMethods::GetFLeveObject(GO);
}

// No value means a dead container or one without children. A container whose children gave no
// records returns an empty list instead.
std::optional<std::vector<FLevelObject>> RecordsOf(const engine::Transform* ParentContainer, EExpected Kind) {
    if (!engine::IsAlive(ParentContainer)) return std::nullopt;
    const auto& children = ParentContainer->gameObject().children();
    if (children.empty()) return std::nullopt;
    std::vector<FLevelObject> records;
    records.reserve(children.size());
    for (const engine::GameObject* child : children) {
        if (!engine::IsAlive(child)) continue;
        if (auto record = RecordOf(child, Kind)) records.push_back(std::move(*record));
    }
    return records;
}

}  // namespace

std::shared_ptr<FLevelEnvironmentSave> GetEnvObjectForSaving(const Environment& Env) {
    auto save = std::make_shared<FLevelEnvironmentSave>();
    // Records are saved in this order, buildings first. Pickups need no expected kind, since the
    // general order tries Pickup before anything else.
    const std::pair<const engine::Ref<engine::Transform>*, EExpected> containers[] = {
        {&Env.BuildingsContainer, EExpected::Building}, {&Env.ObstaclesContainer, EExpected::Obstacle},
        {&Env.UnitsContainer, EExpected::Unit},         {&Env.PickupsContainer, EExpected::Any},
        {&Env.OtherContainer, EExpected::Bomb}};
    for (const auto& [container, kind] : containers) {
        if (auto records = RecordsOf(container->Get(), kind))
            save->Objects.insert(save->Objects.end(), records->begin(), records->end());
    }
    // UTC, like the clock reading OfflineSeconds compares with LastSaveTime, so a change of time
    // zone does not alter the time away.
    save->SaveTime = engine::Clock::Current().UtcNow();
    if (Env.LData) save->Index = Env.LData->Index;
    // The definition is shared with the running level, not copied: a later change to it shows in
    // this save too.
    save->LData = Env.LData;
    return save;
}

// Gives no expected kind, so it suits a container with mixed children.
std::optional<std::vector<FLevelObject>> GetObjectsForSaving(const engine::Transform* ParentContainer) {
    return RecordsOf(ParentContainer, EExpected::Any);
}

namespace ExtensionMethods {

// Pickup is tested first, and a pickup outside the saved kinds goes straight to the error without
// being tried as a unit or building. A recognised object that lacks a footprint returns no record
// and logs nothing here.
std::optional<FLevelObject> GetFLeveObject(const engine::GameObject* GO) {
    if (engine::IsAlive(GO)) {
        if (const auto* pickup = GO->GetComponent<Pickup>()) {
            if (IsSavedPickupKind(pickup)) return GetFLevelObject(pickup);
        } else if (const auto* unit = GO->GetComponent<Unit>()) {
            return GetFLevelObject(unit);
        } else if (const auto* building = GO->GetComponent<Building>()) {
            return GetFLevelObject(building);
        } else if (const auto* obstacle = GO->GetComponent<Obstacle>()) {
            return GetFLevelObject(obstacle);
        } else if (const auto* bomb = GO->GetComponent<Bomb>()) {
            return GetFLevelObject(bomb);
        }
    }
    engine::Debug::LogError("Unable to Generate FLevelObject from GameObject!", GO);
    return std::nullopt;
}

std::optional<FLevelObject> GetFLevelObject(const Unit* U) {
    if (!engine::IsAlive(U)) return std::nullopt;
    auto record = Footprint(*U, Constants::GridObjectPrefabs::Unit, GridObject::EType::UNIT);
    if (record) record->Level = U->Lvl;
    return record;
}

std::optional<FLevelObject> GetFLevelObject(const Obstacle* O) {
    if (!engine::IsAlive(O)) return std::nullopt;
    auto record = Footprint(*O, GetObstacleUID(O->ObstacleType), GridObject::EType::OBSTACLE);
    if (!record) return record;
    record->Level = O->Lvl;
    const BigNumGenerator* generator = O->BNGen.Get();
    // -1 stands for an obstacle without a running generator. GetObstacleProgressEntry gets this
    // and the saved progress, and when it returns nothing AdditionalData stays unset.
    const float running = generator ? generator->ProgressPercent : -1.f;
    if (auto progress = GetObstacleProgressEntry(running, O->SavedProgressPercent))
        record->AdditionalData = std::vector<std::string>{std::move(*progress)};
    return record;
}

// The level of the unit inside goes into Index, not Level: an egg with UnitLevel 4 is saved as
// Index 4, Level 0. Code reading the record has to follow the same convention.
std::optional<FLevelObject> GetFLevelObject(const UnitPickup* P) {
    if (!engine::IsAlive(P)) return std::nullopt;
    auto record = Footprint(*P, Constants::GridObjectPrefabs::UnitPickup, GridObject::EType::PICKUP);
    if (record) {
        record->Index = P->UnitLevel;
        record->Level = 0;
    }
    return record;
}

std::optional<FLevelObject> GetFLevelObject(const Bomb* B) {
    if (!engine::IsAlive(B)) return std::nullopt;
    auto record = Footprint(*B, Constants::GridObjectPrefabs::Bomb, GridObject::EType::BOMB);
    if (record) record->Level = B->Lvl;
    return record;
}

// Overloads are chosen by the pointer's static type, so a plain Pickup pointer arrives here and
// the casts find the real kind. Each call below passes the derived pointer and thus reaches its
// own overload; a kind without one would come back to this function.
std::optional<FLevelObject> GetFLevelObject(const Pickup* P) {
    if (const auto* egg = dynamic_cast<const UnitPickup*>(P)) return GetFLevelObject(egg);
    if (const auto* soft = dynamic_cast<const BigNumPickup*>(P)) return GetFLevelObject(soft);
    if (const auto* item = dynamic_cast<const ItemPickup*>(P)) return GetFLevelObject(item);
    if (const auto* gift = dynamic_cast<const GiftPickup*>(P)) return GetFLevelObject(gift);
    return std::nullopt;
}

std::optional<FLevelObject> GetFLevelObject(const BigNumPickup* P) {
    if (!engine::IsAlive(P)) return std::nullopt;
    auto record = Footprint(*P, Constants::GridObjectPrefabs::BigNumPickup, GridObject::EType::PICKUP);
    if (record) {
        record->Level = 0;
        // The amount is kept as text in AdditionalData, and a pickup without Profit leaves that
        // field unset.
        if (P->Profit) record->AdditionalData = std::vector<std::string>{P->Profit->Amount.get_str()};
    }
    return record;
}

// Without an item to give there is nothing to restore, so no record is made.
std::optional<FLevelObject> GetFLevelObject(const ItemPickup* P) {
    if (!engine::IsAlive(P) || !P->AddMe) return std::nullopt;
    const ZarnPlugin::Item& item = *P->AddMe;
    // The record is filed under the UID this lookup returns, while the item's own UID goes into
    // AdditionalData, so both survive the save.
    const char* uid = GetItemPickupUID(item.UID);
    auto record = Footprint(*P, uid, GridObject::EType::PICKUP);
    if (record) {
        // Hard currency and elixir keep their amount; a loot box is always one.
        const bool bResource = std::string_view(uid) != Constants::GridObjectPrefabs::LootBoxPickup;
        // An elixir pickup with Amount 50 is saved as Level 50, a loot box as Level 0.
        record->Level = bResource ? item.Amount : 0;
        record->AdditionalData = std::vector<std::string>{item.UID};
    }
    return record;
}

// Kind, size and cell are all that is kept of a gift; no content is written to the record.
std::optional<FLevelObject> GetFLevelObject(const GiftPickup* P) {
    if (!engine::IsAlive(P)) return std::nullopt;
    auto record = Footprint(*P, Constants::GridObjectPrefabs::GiftPickup, GridObject::EType::PICKUP);
    if (record) record->Level = 0;
    return record;
}

}  // namespace ExtensionMethods

}  // namespace Tolvar
