// UnitController: buying units, eggs and their flight, free eggs, hatching and registration.
#include <algorithm>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween/transform_tweens.h"
#include "framework/core/extension_methods.h"
#include "framework/items/item.h"
#include "framework/locale/locale.h"
#include "framework/numbers/big_num.h"
#include "framework/numbers/big_num_store.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/environment.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/drop_on_board.h"
#include "game/board/unit.h"
#include "game/board/unit_controller.h"
#include "game/board/unit_pickup.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/game_state.h"
#include "game/core/units_config_so.h"

namespace Tolvar {

using engine::GameObject;
using engine::Vector3;
using ZarnPlugin::ExtensionMethods;
using ZarnPlugin::TheObjectPool;

namespace {

constexpr char FullUnitsText[] = "SID_FULL_UNITS";

// Falls back to a default config when there is no Configs object or it has no unit settings. The
// default is static, so the returned reference stays valid after the call.
const UnitsConfigSO& UnitsConfig() {
    static const UnitsConfigSO defaults;
    if (!Configs::Exist()) return defaults;
    const auto& units = Configs::I().Units;
    return units ? *units : defaults;
}

}  // namespace

// ---- Buying ----

bool UnitController::IsUnitsLimitReached() const { return GState && GState->IsUnitsLimitReached(); }

void UnitController::ShowFullUnits() {
    const std::string text = ZarnPlugin::Locale::GetText(FullUnitsText);
    if (ShowErrorToast) ShowErrorToast(text);
    else engine::Debug::Log(text, &gameObject());
}

bool UnitController::CanPayForUnit() const {
    if (!GState || !GState->BNums) return false;
    // The price follows the x counter, which PayForUnit reads again. The two agree only while that
    // counter stands still, so SpawnUnitPickup reports the new egg to the game state after paying.
    return GState->BNums->Has(UnitsConfig().GetUnitCost(GState->TotalSpawnedUnitsAndLvl.x));
}

void UnitController::SpawnUnitSpawner() {
    if (IsUnitsLimitReached()) {
        ShowFullUnits();
        return;
    }
    // The price is taken once the egg stands on its cell: a purchase is never paid and lost.
    if (!CanPayForUnit()) return;
    // GState can be used without a check here, because CanPayForUnit is false when it is null.
    SpawnUnitPickup(GState->TotalSpawnedUnitsAndLvl.y, true);
}

bool UnitController::PayForUnit() {
    if (!CanPayForUnit()) return false;
    GState->BNums->Remove(UnitsConfig().GetUnitCost(GState->TotalSpawnedUnitsAndLvl.x));
    return true;
}

// Takes an egg from the pool, finds it a cell, takes the price if it was bought, and only then
// lists and announces it. A failure at any step before listing releases the egg, so nothing is
// left pending and nothing has been charged.
void UnitController::SpawnUnitPickup(std::int32_t UnitLvl, bool bFromBuyAction) {
    GameObject* go = TheObjectPool::Get(Constants::GridObjectPrefabs::UnitPickup);
    UnitPickup* egg = go ? go->GetComponent<UnitPickup>() : nullptr;
    GridObject* footprint = go ? go->GetComponent<GridObject>() : nullptr;
    if (!egg || !footprint) {
        if (go) ExtensionMethods::CustomDestroy(go);
        engine::Debug::LogError("Unable to spawn an egg: no egg in the pool!", &gameObject());
        return;
    }
    // PlaceNearThePos is given only the footprint and no position, so the egg has to be moved to
    // its starting point first.
    go->transform().SetPosition(GetNewUnitSpawnPos());
    Environment* env = Env.Get();
    if (!env || !env->PlaceNearThePos(footprint, 99, true)) {
        ExtensionMethods::CustomDestroy(go);
        engine::Debug::LogError("Destroy object!", &gameObject());
        return;
    }
    // The balance is checked again at payment. If it no longer covers the price, the cell just
    // taken has to be freed before the egg is released.
    if (bFromBuyAction && !PayForUnit()) {
        env->RemoveObjFromGrid(footprint);
        ExtensionMethods::CustomDestroy(go);
        return;
    }
    if (!FutureUnits) FutureUnits.emplace();
    // An egg that went back to the pool without hatching is no longer pending, and the pool
    // may be handing that very object out again.
    std::erase_if(*FutureUnits, [egg](const engine::Ref<UnitPickup>& pending) {
        return pending.Get() == egg || !OnBoard(pending.Get());
    });
    FutureUnits->emplace_back(egg);
    // Levels start at 1, so a request for 0 or less becomes 1.
    egg->UnitLevel = std::max(UnitLvl, 1);
    if (env->PickupsContainer) go->transform().SetParent(env->PickupsContainer.Get());
    if (GState) GState->OnNewUnitSpawnedFromButton(bFromBuyAction);
    EventOnUnitAdd.Raise(nullptr);
    // Comes last because the flight ends at the position the egg has now, which must already be
    // that of its cell.
    EggAppearAnimation(&go->transform());
}

// Searches row by row for a free cell, starting two rows above the forge and going up, then from
// the same row down, leaving out the first and last column. With the forge at y 3 on a board 6
// wide and 10 high, it tries rows 5 to 8 and then 5 to 1, each in columns 1 to 4.
engine::Vector3 UnitController::GetNewUnitSpawnPos() const {
    const Environment* env = Env.Get();
    const Grid* grid = env ? env->Grid2D() : nullptr;
    if (grid) {
        const engine::Vector2Int forge = GetForgeGridPos ? GetForgeGridPos() : engine::Vector2Int{0, 0};
        const std::int64_t W = grid->Width(), H = grid->Height();
        const std::int64_t Y0 = std::int64_t{forge.y} + 2;
        auto freeCell = [grid](std::int64_t x, std::int64_t y, Vector3& at) {
            const engine::Vector2Int cell{static_cast<int>(x), static_cast<int>(y)};
            bool bValid = false;
            const engine::Vector2 world = grid->GetWorldPosition(cell, bValid);
            if (!bValid || !grid->IsCellFree(cell)) return false;
            at = {world.x, world.y, 0};
            return true;
        };
        Vector3 at;
        for (std::int64_t y = std::max<std::int64_t>(Y0, 0); y < H - 1; ++y)
            for (std::int64_t x = 1; x <= W - 2; ++x)
                if (freeCell(x, y, at)) return at;
        // Rows past the board hold no free cell: the downward pass starts at the top row.
        for (std::int64_t y = std::min(Y0, H - 1); y >= 1; --y)
            for (std::int64_t x = 1; x <= W - 2; ++x)
                if (freeCell(x, y, at)) return at;
    }
    // Also reached when there is no grid. The caller still tries to place the egg, starting from
    // the origin.
    engine::Debug::LogError("Unable to find spawn pos for unit!", &gameObject());
    return {0, 0, 0};
}

void UnitController::EggAppearAnimation(engine::Transform* EggTransform) {
    if (!engine::IsAlive(EggTransform)) return;
    engine::Transform& T = *EggTransform;
    const Vector3 E = T.position();
    if (engine::Transform* from = UnitSpawnerPickupInitialLocation.Get()) {
        const Vector3 S = from->position();
        T.SetPosition(S);
        // The path bends through the midpoint raised by 3: from (0, 0) to (4, 2) it passes (2, 4).
        // Without an authored starting point the egg only wobbles in place.
        const Vector3 M = (S + E) / 2 + Vector3{0, 3, 0};
        engine::DOPath(T, {S, M, E}, EggApeartime, 10);
    }
    const float r1 = engine::Random::Range(-EggAppearRotation.x, EggAppearRotation.x);
    const float r2 = engine::Random::Range(-EggAppearRotation.y, EggAppearRotation.y);
    engine::DOPunchRotation(T, {r1, r2, EggAppearRotation.z}, EggApeartime, 0, 1);
}

// ---- Free eggs ----

bool UnitController::SpawnFreeUnitSpawner(std::int32_t UnitLvl) {
    SpawnUnitPickup(UnitLvl, false);  // rewards may take the board past the limit
    return true;
}

void UnitController::SpawnFreeUnitSpawnerWithAmount(std::int32_t UnitsAmount) {
    for (std::int32_t i = 0; i < UnitsAmount; ++i) {
        // Checked before each egg, so a grant larger than the room left places what fits, shows
        // the message once and drops the rest. The level is worked out anew each time too, as the
        // egg just made counts towards the next choice.
        if (IsUnitsLimitReached()) {
            ShowFullUnits();
            return;
        }
        SpawnUnitPickup(GetUnitLvl(), false);
    }
}

std::int32_t UnitController::GetUnitLvl() {
    const std::int64_t next = GState ? GState->TotalSpawnedUnitsAndLvl.y : 1;
    // D is the highest level a free egg can have, two below the current one but at least 1: 7
    // gives 5, and 2 gives 1.
    const auto D = static_cast<std::int32_t>(std::max<std::int64_t>(next - 2, 1));

    if (!UnitsLvlAmountDict) UnitsLvlAmountDict.emplace();
    auto& counts = *UnitsLvlAmountDict;
    counts.clear();
    if (AllUnits)
        for (const auto& U : *AllUnits)
            if (OnBoard(U.Get())) counts[U->Lvl] = ZarnPlugin::SaturatingAdd(counts[U->Lvl], 1);
    if (FutureUnits)
        for (const auto& egg : *FutureUnits)
            if (OnBoard(egg.Get())) counts[egg->UnitLevel] = ZarnPlugin::SaturatingAdd(counts[egg->UnitLevel], 1);

    // Every pair of a level merges into one of the next; the first level left without a
    // partner is the one the free egg completes.
    const engine::Vector2Int range = GetMinMaxUnitLevelOnTheMap();
    // With two units of level 1 and two of level 2, level 1 carries one pair up, level 2 then
    // counts 3, and the odd count returns 2 if D allows it. With two of level 1 and one of level
    // 2, the carry runs past the highest level and D is returned.
    std::int64_t carry = 0;
    std::int64_t L = range.x;
    while (L <= range.y) {
        const auto at = counts.find(static_cast<std::int32_t>(L));
        const std::int64_t c = (at == counts.end() ? 0 : at->second) + carry;
        if (c > 0) {
            if (c % 2 == 1) return static_cast<std::int32_t>(std::min<std::int64_t>(L, D));
            carry = c / 2;
            ++L;
        } else {
            // Nothing carried and nothing here: on to the next level that holds something.
            carry = 0;
            // Reached only before anything has been counted, since an even count above zero always
            // carries at least 1 onward. With no units and one egg of level 4, the range is 1 to
            // 1, so L jumps to 4, the loop ends and D is returned.
            const auto next = counts.upper_bound(static_cast<std::int32_t>(L));
            if (next == counts.end()) break;
            L = next->first;
        }
    }
    return D;
}

engine::Vector2Int UnitController::GetMinMaxUnitLevelOnTheMap() const {
    if (!AllUnits || AllUnits->empty()) return {1, 1};
    // Both values are starting marks for the comparison. If no listed unit is on the board they
    // become 1 and 1, the same answer as for an empty list.
    engine::Vector2Int range{99999, 0};
    for (const auto& U : *AllUnits) {
        if (!OnBoard(U.Get())) continue;
        range.x = std::min(range.x, U->Lvl);
        range.y = std::max(range.y, U->Lvl);
    }
    if (range.x == 99999) range.x = 1;
    if (range.y == 0) range.y = 1;
    return range;
}

// ---- Hatching ----

void UnitController::SpawnNewUnit(UnitPickup* UPickup) {
    // Eggs dropped by obstacles were never listed: that is no error.
    if (FutureUnits)
        std::erase_if(*FutureUnits, [UPickup](const engine::Ref<UnitPickup>& egg) { return egg.Identity() == UPickup; });
    // The egg is struck off first, so listeners to the hatching do not count it along with its
    // unit.
    SpawnNewUnitInternal(UPickup);
}

// Puts a unit of the egg's level on the board near the egg's cell. The egg itself is neither
// released nor taken off the grid here.
void UnitController::SpawnNewUnitInternal(UnitPickup* UComp) {
    if (!engine::IsAlive(UComp)) return;
    // The egg's own cell: a flight still under way does not carry the unit off it.
    const GridObject* eggCell = UComp->GetComponent<GridObject>();
    const Vector3 P = eggCell ? eggCell->CurrentWorldPos : UComp->transform().position();
    GameObject* go = TheObjectPool::Get(Constants::GridObjectPrefabs::Unit, P, engine::Quaternion::identity(), true);
    Unit* unit = go ? go->GetComponent<Unit>() : nullptr;
    GridObject* footprint = go ? go->GetComponent<GridObject>() : nullptr;
    if (!unit || !footprint) {
        if (go) ExtensionMethods::CustomDestroy(go);
        return;
    }
    Environment* env = Env.Get();
    // Placement comes before registration, so a unit that found no cell never enters AllUnits.
    if (!env || !env->PlaceNearThePos(footprint, 99, true) || !OnNewUnit(unit)) {
        ExtensionMethods::CustomDestroy(go);
        engine::Debug::LogError("Destroy object!", &gameObject());
        return;
    }
    if (env->UnitsContainer) go->transform().SetParent(env->UnitsContainer.Get());
    unit->Lvl = UComp->UnitLevel;
    unit->UpdateVisual();
    unit->EventOnUnitUpdate.Raise(unit);
    // Raised last, so listeners see the unit with its hatched level and look.
    EventOnUnitAdd.Raise(unit);
}

// Registration for both loaded and hatched units; it fails only for a unit that is gone. The
// controller's Env must be set by then, because the unit receives it here.
bool UnitController::OnNewUnit(Unit* NewUnit) {
    if (!engine::IsAlive(NewUnit)) return false;
    if (!AllUnits) AllUnits.emplace();
    DropOnBoard::Remember(*AllUnits, NewUnit);
    NewUnit->Env = Env;
    AttachDragHandler(*NewUnit);
    return true;
}

// References to units and eggs that have left the board may still be listed, so each one is
// checked instead of adding up the list sizes.
std::int32_t UnitController::UnitsCount() const {
    std::int32_t count = 0;
    if (AllUnits)
        for (const auto& U : *AllUnits)
            if (OnBoard(U.Get())) ++count;
    if (FutureUnits)
        for (const auto& egg : *FutureUnits)
            if (OnBoard(egg.Get())) ++count;
    return count;
}

}  // namespace Tolvar
