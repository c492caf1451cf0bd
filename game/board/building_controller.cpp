/*
 * Keeps the list of a level's buildings and serves as their common point for income, upgrades and
 * position queries. Registering a building subscribes to its finished processes, whose amounts go
 * out through Hooks.BigNumDelta, while upgrades are paid directly from the store in GState. The
 * list does not exist before the first registration and its references can go empty, so the
 * methods check both before using a building. Hooks.OnNewObstacle has to be set before
 * registration, because a cover is offered to it just once. EndPlay and OnDestroy both drop the
 * subscriptions but leave the list in place.
 */
#include "game/board/building_controller.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "framework/numbers/big_num.h"
#include "framework/numbers/big_num_store.h"
#include "game/board/big_num_generator.h"
#include "game/board/building.h"
#include "game/board/building_widget.h"
#include "game/board/forge.h"
#include "game/board/gateway.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle.h"
#include "game/core/constants.h"
#include "game/core/game_state.h"

namespace Tolvar {

namespace {

// Cycles this many or more are not a real absence; the count stops here.
constexpr float MaxCycles = 1e15f;

}  // namespace

void BuildingController::OnNewBuilding(Building* B) {
    if (!engine::IsAlive(B)) return;
    if (!AllBuildings) AllBuildings.emplace();
    // A building listed twice would have its income counted twice in GetProfitForSeconds, so a
    // repeat is logged and dropped before anything is subscribed.
    const bool known = std::any_of(AllBuildings->begin(), AllBuildings->end(),
                                   [B](const engine::Ref<Building>& registered) { return registered.Get() == B; });
    if (known) {
        engine::Debug::LogError("Already contains the building!", &B->gameObject());
        return;
    }
    AllBuildings->emplace_back(B);
    B->BController = this;
    B->EventOnProcessFinished.Add<&BuildingController::B_EventOnProcessFinished>(this);
    if (B->CurrentState != Building::EState::LOCKED) return;
    if (Obstacle* cover = B->GetCoveringObstacle(); cover && Hooks.OnNewObstacle) Hooks.OnNewObstacle(*cover);
}

void BuildingController::BeginPlay() {
    if (!AllBuildings) return;
    // Walks a copy, so that a building registered during someone's BeginPlay cannot invalidate the
    // loop's iterators. Such a newcomer is not started by this pass.
    const std::vector<engine::Ref<Building>> buildings = *AllBuildings;
    for (const auto& B : buildings)
        if (B) B->BeginPlay();
}

void BuildingController::EndPlay() { UnsubscribeFromBuildings(); }

void BuildingController::OnDestroy() { UnsubscribeFromBuildings(); }

void BuildingController::UnsubscribeFromBuildings() {
    if (!AllBuildings) return;
    for (const auto& B : *AllBuildings)
        if (B) B->EventOnProcessFinished.Remove<&BuildingController::B_EventOnProcessFinished>(this);
}

void BuildingController::GameMode_EventOnCoefUpdate(const std::string& UID, float NewValue) {
    if (!AllBuildings) return;
    // Copied for the same reason as in BeginPlay: a reaction to the new coefficient may reach back
    // into the list.
    const std::vector<engine::Ref<Building>> buildings = *AllBuildings;
    for (const auto& B : buildings)
        if (B) B->OnCoefUpdate(UID, NewValue);
}

void BuildingController::B_EventOnProcessFinished(NonUnit*, std::shared_ptr<ZarnPlugin::BigNum> GeneratedBigNum) {
    // A process that hands out nothing (a gate's, or one still carrying an obstacle's values)
    // credits nothing.
    if (!GeneratedBigNum || !Hooks.BigNumDelta) return;
    Hooks.BigNumDelta(*GeneratedBigNum);
}

void BuildingController::UpdateBuilding(Building* B) {
    if (!engine::IsAlive(B)) {
        engine::Debug::LogError("Unable to upgrade building -> Building is null!");
        return;
    }
    // Price and number of levels come from the same offer, so what is paid matches what is then
    // applied.
    const std::optional<UpgradeCost> cost = ExtensionMethods::GetUpCost(B);
    if (!cost) return;
    ZarnPlugin::BigNumStore* store = GState ? GState->BNums.get() : nullptr;
    // The whole price has to be there before anything is removed; a refused upgrade leaves both
    // store and building untouched.
    if (!store || !store->Has(cost->UpTotalCost)) {
        engine::Debug::LogError("Cant Upgrade Building");
        return;
    }
    store->Remove(cost->UpTotalCost);
    // The level held after the whole purchase decides: at 20 the remainder is 0 and ProduceElixir
    // runs, at 23 it is 3 and it does not.
    if (B->UpdateLevel(cost->Levels) && B->Data && B->Data->LVL % 10 == 0) B->ProduceElixir();
}

std::optional<ZarnPlugin::BigNum> BuildingController::GetProfitForSeconds(float OfflineSeconds) const {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times. Once past this line the result is a value, with amount 0 if no building qualifies.
    if (!(OfflineSeconds > 0) || !AllBuildings || AllBuildings->empty()) return std::nullopt;
    ZarnPlugin::BigNum profit;
    profit.UID = Constants::ResUIDs::SOFT;
    for (const auto& B : *AllBuildings) {
        if (!B || !B->bAutomated) continue;
        // READY_TO_CLAIM counts as producing because an automated building starts its next cycle
        // while it is in that state.
        if (B->CurrentState != Building::EState::PRODUCTION && B->CurrentState != Building::EState::READY_TO_CLAIM)
            continue;
        const BigNumGenerator* generator = B->BNGen.Get();
        if (!generator) continue;
        // A zero, negative, NaN or infinite duration gives no usable cycle count; just this
        // building is skipped and the others still add up.
        if (!(generator->Duration > 0) || !std::isfinite(generator->Duration)) {
            engine::Debug::LogError(fmt::format("Unable to count cycles: the process lasts {0} s", generator->Duration),
                                    &B->gameObject());
            continue;
        }
        // Half a cycle or more counts as a whole one.
        const float cycles = std::nearbyint(OfflineSeconds / generator->Duration);
        if (!generator->CurrentGenerationValue) continue;
        // The quotient can overflow float to infinity, from which no mpz_class can be built, so
        // that case takes the cap as well. For example, 100 s over a 30 s cycle is 3.33, counted
        // as 3, and an amount of 50 adds 150.
        const double counted = std::isfinite(cycles) ? std::min(cycles, MaxCycles) : MaxCycles;
        profit.Amount += generator->CurrentGenerationValue->Amount * mpz_class(counted);
    }
    return profit;
}

// Gives the first live forge that has a GridObject, or null; the two position getters turn null
// into zeros, which look the same as a forge standing at the origin.
const GridObject* BuildingController::FindForge() const {
    if (!AllBuildings) return nullptr;
    for (const auto& B : *AllBuildings) {
        if (!B || !dynamic_cast<const Forge*>(B.Get())) continue;
        if (const auto* footprint = B->GetComponent<GridObject>()) return footprint;
    }
    return nullptr;
}

std::vector<int> BuildingController::GetUnpassedGatewayRows() const {
    std::vector<int> rows;
    if (!AllBuildings) return rows;
    for (const auto& B : *AllBuildings) {
        // For a gateway READY_TO_CLAIM means passed, so one whose process is still in PRODUCTION
        // is listed too.
        if (!B || !dynamic_cast<const Gateway*>(B.Get()) || B->CurrentState == Building::EState::READY_TO_CLAIM) continue;
        if (const auto* footprint = B->GetComponent<GridObject>()) rows.push_back(footprint->CurrentGridPos.y);
    }
    return rows;
}

engine::Vector2Int BuildingController::GetForgeGridPos() const {
    const GridObject* forge = FindForge();
    return forge ? forge->CurrentGridPos : engine::Vector2Int{0, 0};
}

float BuildingController::GetForgeYPos() const {
    const GridObject* forge = FindForge();
    return forge ? forge->transform().position().y : 0.f;
}

void BuildingController::OnLevelCompleteAnimation() {
    if (!AllBuildings) return;
    for (const auto& B : *AllBuildings)
        if (B && B->UI) B->UI->gameObject().SetActive(false);
}

void BuildingController::OnBuildingObstacleRemove(Building* B) {
    // SwitchState is virtual, so each kind of building can run its own unlocking here.
    if (engine::IsAlive(B)) B->SwitchState(Building::EState::UNLOCKED);
}

bool BuildingController::AreAllMinesActivated(const Building* UpToBuilding) const {
    if (!AllBuildings) return true;
    // Without a live UpToBuilding there is no height limit and the mines are checked at any
    // height.
    const bool bUpTo = engine::IsAlive(UpToBuilding);
    const float limit = bUpTo ? UpToBuilding->transform().position().y : 0.f;
    for (const auto& B : *AllBuildings) {
        if (!B || B->Type() != Building::EType::MINE) continue;
        // A mine exactly at the limit is still checked, so a mine passed as UpToBuilding counts
        // itself: with a limit of 12, one at 12 is judged and one at 12.5 is skipped.
        if (bUpTo && B->transform().position().y > limit) continue;
        if (B->CurrentState == Building::EState::LOCKED || B->CurrentState == Building::EState::UNLOCKED) return false;
    }
    return true;
}

}  // namespace Tolvar
