/*
 * Runs a building's production cycle and keeps its config record in step with its level.
 * RefreshData looks the record up, UpdateBNGen turns its profit and duration into generator
 * settings, and a finished cycle returns through CompleteProduction, which moves the state on. The
 * generator is shared with a covering obstacle, so start-up and coefficient changes leave it alone
 * while the building is covered. Game state and hooks are reached through the building controller,
 * and the accessors give null or zero without it.
 */
#include "game/board/building.h"

#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "framework/core/extension_methods.h"
#include "framework/items/item.h"
#include "framework/numbers/big_num.h"
#include "framework/numbers/big_num_store.h"
#include "game/board/big_num_generator.h"
#include "game/board/building_controller.h"
#include "game/board/building_widget.h"
#include "game/board/level_record_texts.h"
#include "game/board/obstacle.h"
#include "game/core/buildings_so.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/game_state.h"

namespace Tolvar {

namespace {

BuildingsSO* LoadedBuildings() {
    if (!Configs::Exist()) return nullptr;
    return Configs::I().AllBuildings.get();
}

// Elixir for a level-up that ends on a multiple of ten: 2, and 2 more every 32 levels.
std::int32_t ElixirForLevel(std::int32_t Lvl) { return 2 + 2 * (std::max(Lvl, 0) / 32); }

}  // namespace

// These strings also form the config key in GetConfigUID, so changing one changes which record is
// looked up.
const char* Building::GetTypeName(EType Type) {
    switch (Type) {
        case EType::NONE: return "NONE";
        case EType::FORGE: return "FORGE";
        case EType::MINE: return "MINE";
        case EType::LEVEL_GATE: return "LEVEL_GATE";
        case EType::TBA: return "TBA";
    }
    return "NONE";
}

std::string Building::GetStateName(EState State) { return GetBuildingStateText(State); }

void Building::OnAwakeInit() {
    NonUnit::OnAwakeInit();
    // Authored widgets may start hidden.
    UI = GetComponentInChildren<IBuildingWidget>(true);
    // Only logged: the other methods here test UI before using it.
    if (!UI) engine::Debug::LogError("Unable to find UIBuilding in children...", &gameObject());
}

GameState* Building::GetGameState() const {
    const BuildingController* controller = BController.Get();
    return controller ? controller->GState.get() : nullptr;
}

mpz_class Building::GetSoft() const {
    const GameState* state = GetGameState();
    if (!state || !state->BNums) return 0;
    return state->BNums->Get(Constants::ResUIDs::SOFT)->Amount;
}

const FBuildingHooks* Building::GetHooks() const {
    const BuildingController* controller = BController.Get();
    return controller ? &controller->Hooks : nullptr;
}

// The cover is a component on the building's own object, so finding one is the test for being
// covered.
Obstacle* Building::GetCoveringObstacle() const { return GetComponent<Obstacle>(); }

std::string Building::GetConfigUID() const {
    std::string uid = GetTypeName(Type());
    // A FORGE with index 2 gives "FORGE_2"; a negative index gives plain "FORGE".
    if (BuildingIndex >= 0) {
        uid += '_';
        uid += std::to_string(BuildingIndex);
    }
    return uid;
}

std::optional<FBuilding> Building::RefreshData() {
    // Missing data or level 0 reads as level 1. The record is only returned; the caller decides
    // whether it replaces Data.
    const std::int32_t lvl = Data && Data->LVL != 0 ? Data->LVL : 1;
    BuildingsSO* buildings = LoadedBuildings();
    if (!buildings) return std::nullopt;
    return buildings->GetBulding(lvl, GetConfigUID(), GetSoft());
}

// Multiplies the coefficients whose keys start with the given prefix: 2 and 1.5 give 3, and no
// match gives 1.
float Building::GetCoef(std::string_view StarWith) const {
    if (!AffectedByCoeffs) return 1.f;
    const GameState* state = GetGameState();
    const Coefficients* coefs = state ? state->Coefs.get() : nullptr;
    float product = 1.f;
    for (const std::string& key : *AffectedByCoeffs) {
        if (key.empty() || !key.starts_with(StarWith)) continue;
        // Outside a level every coefficient reads as 1, as a missing one does.
        if (coefs) product *= coefs->GetCoef(key);
    }
    return product;
}

void Building::UpdateBNGen() {
    if (!Data) {
        engine::Debug::LogError("Unable to update BNGen: Data is null", &gameObject());
        return;
    }
    BigNumGenerator* generator = BNGen.Get();
    if (!generator) return;
    // A fresh number on each call, so the coefficient does not pile up in Data->Profit when this
    // runs again.
    auto amount = std::make_shared<ZarnPlugin::BigNum>(Data->Profit);
    amount->ApplyCoef(GetCoef(Constants::CardUIDPrefixes::Profit));
    const float speedUp = GetCoef(Constants::CardUIDPrefixes::SpeedUp);
    // A speed-up of zero or less would stop the cycle for good: the plain cycle length applies.
    const float duration = std::isfinite(speedUp) && speedUp > 0 ? Data->ProcessDuration / speedUp : Data->ProcessDuration;
    generator->Setup(duration, std::move(amount));
}

void Building::RaiseBuildingUpdate() { EventOnBuildingUpdate.Raise(this); }

void Building::BeginPlay() {
    Data = RefreshData();
    // Must come before UpdateBNGen, because GetCoef reads this list.
    if (Data && Data->AffectedByCoeffs) AffectedByCoeffs = *Data->AffectedByCoeffs;
    else AffectedByCoeffs.reset();
    // While covered, the process carries the obstacle's clearing.
    if (!GetCoveringObstacle()) UpdateBNGen();
    if (CurrentState == EState::PRODUCTION) {
        // Started directly, since SwitchState does nothing more when the state is already
        // PRODUCTION.
        StartProcess(0);  // production progress is not saved
    } else if (CurrentState == EState::READY_TO_CLAIM && bAutomated) {
        // A cycle saved as ready was never collected, and the loader cannot tell how much it was
        // worth: nothing is credited, an automated building simply goes on producing.
        SwitchState(EState::PRODUCTION);
    }
    if (IBuildingWidget* widget = UI.Get()) widget->BeginPlay();
    RaiseBuildingUpdate();
}

bool Building::SwitchState(EState NewState) {
    PrevState = CurrentState;
    CurrentState = NewState;
    // Asking for the current state starts no process and raises no event, though PrevState is
    // already overwritten.
    if (PrevState == NewState) return false;
    if (NewState == EState::PRODUCTION) StartProcess(0);
    OnStateSwitched();
    RaiseBuildingUpdate();
    return true;
}

bool Building::UpdateLevel(int Delta) {
    if (!LoadedBuildings() || !Data) return false;
    // Added in 64 bits so that a result outside the 32-bit range is refused before anything
    // changes.
    const std::int64_t raised = std::int64_t{Data->LVL} + Delta;
    if (raised > std::numeric_limits<std::int32_t>::max() || raised < std::numeric_limits<std::int32_t>::min())
        return false;
    // The level has to change first, because RefreshData reads it to choose the record.
    Data->LVL = static_cast<std::int32_t>(raised);
    std::optional<FBuilding> record = RefreshData();
    if (!record) return false;  // the old record keeps the raised level
    Data = std::move(record);
    UpdateBNGen();
    RaiseBuildingUpdate();
    return true;
}

void Building::OnMyCoefUpdate(const std::string&, float) {
    // The arguments are not needed, as GetCoef multiplies all matching coefficients again.
    // Listeners are told even when a cover keeps the generator unchanged.
    if (!GetCoveringObstacle()) UpdateBNGen();
    RaiseBuildingUpdate();
}

void Building::BNGen_EventOnBigNumGenerated(BigNumGenerator* Generator, std::shared_ptr<ZarnPlugin::BigNum> Num) {
    CompleteProduction(Generator, std::move(Num));
}

void Building::CompleteProduction(BigNumGenerator* Generator, std::shared_ptr<ZarnPlugin::BigNum> Num) {
    // An automated building passes through this state too. Without it the switch back to
    // PRODUCTION would find no change and start no new cycle.
    SwitchState(EState::READY_TO_CLAIM);
    NonUnit::BNGen_EventOnBigNumGenerated(Generator, std::move(Num));
    if (bAutomated) SwitchState(EState::PRODUCTION);
}

void Building::RemoveCoveringObstacle() {
    if (Obstacle* cover = GetCoveringObstacle()) {
        cover->SetEnabled(false);
        engine::Destroy(cover);
    }
    // Reset even if no cover was found, so an earlier speed-up does not carry over into
    // production.
    if (BigNumGenerator* generator = BNGen.Get()) generator->SpeedUpCoef = 1;
}

void Building::ProduceElixir() {
    if (!Data) return;
    // Level 30 gives 2, level 40 gives 4 and level 70 gives 6. The multiple of ten is not tested
    // here, so that is up to the caller.
    const ZarnPlugin::Item elixir(Constants::ResUIDs::ResType, Constants::ResUIDs::ELIXIR, ElixirForLevel(Data->LVL));
    engine::Vector3 at = transform().position();
    if (const IBuildingWidget* widget = UI.Get())
        if (const auto button = widget->UpButtonWorldPosition()) at = *button;
    const FBuildingHooks* hooks = GetHooks();
    if (hooks && hooks->OnPickUp) hooks->OnPickUp(elixir, at);
}

namespace ExtensionMethods {

// Priced from the current level and soft amount. An empty result means that the building, its
// data, the game state or the configs are not available, not that the upgrade is free.
std::optional<UpgradeCost> GetUpCost(const Building* B) {
    if (!engine::IsAlive(B) || !B->Data || !B->GetGameState() || !Configs::Exist()) return std::nullopt;
    BuildingsSO* buildings = Configs::I().AllBuildings.get();
    if (!buildings) return std::nullopt;
    return buildings->GetUpCost(B->Data->UID, B->Data->LVL, B->GetSoft());
}

}  // namespace ExtensionMethods

}  // namespace Tolvar
