/*
 * Ties together a unit's level, look and work state. A new level resolves a prefab address, loads
 * it asynchronously and hangs the result only if the unit still wants it. Work runs as a loop with
 * the obstacle: the obstacle calls ToggleWork when the unit joins or leaves, and reads
 * GetObstacleClearMF for its speed. State changes are raised as events after the fields are set,
 * so listeners read the new values.
 */
#include "game/board/unit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/random.h"
#include "framework/core/extension_methods.h"
#include "game/board/environment.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle.h"
#include "game/board/pickup.h"
#include "game/board/same_level_search.h"
#include "game/board/unit_visual.h"
#include "game/core/configs.h"
#include "game/core/unit_obstacle_interaction_so.h"
#include "game/interface/ui_unit.h"

namespace Tolvar {

namespace {

// An edited save can carry any level; the walk down to an authored look stays short.
constexpr std::int32_t HighestProbedLook = 1024;

std::string LookAddress(std::int32_t Level) { return fmt::format(fmt::runtime(Unit::VisualAddressFormat), Level); }

}  // namespace

void Unit::UpdateLevel(std::int32_t NewLevel) {
    Lvl = NewLevel;
    UpdateVisual();
    // Raised after Lvl is set, so an obstacle that recalculates its speed on this event reads the
    // factor of the new level. The new look may arrive later.
    EventOnUnitUpdate.Raise(this);
}

std::string Unit::GetVisualAddress(std::int32_t Level) {
    std::string exact = LookAddress(Level);
    if (engine::Assets::FindPrefab(exact)) return exact;
    // Level 7 with looks authored up to 5 tries 6 and then finds 5. Level 5000 is tried exactly
    // once and the walk goes on from 1024. For level 1 or lower only the exact address is tried.
    for (std::int32_t level = std::min(Level - 1, HighestProbedLook); level >= 1; --level) {
        std::string lower = LookAddress(level);
        if (engine::Assets::FindPrefab(lower)) return lower;
    }
    return {};
}

void Unit::UpdateVisual() {
    // Only the latest request of this life may show: answers can come back in any order, and a
    // unit reused from the pool is not the unit that asked.
    const std::uint64_t request = ++LatestLookRequest;
    const std::uint64_t life = PoolLife;
    const std::string address = GetVisualAddress(Lvl);
    if (address.empty()) return;  // no look at all: keep what is shown
    auto done = [self = engine::Ref<Unit>(this), request, life](engine::GameObject* look) {
        if (!look) return;  // a failed load keeps the current look
        Unit* unit = self.Get();
        // With requests 1 and 2 under way, a late answer to 1 finds 2 in LatestLookRequest. Its
        // look already exists, so it has to be destroyed here and not just ignored.
        if (!unit || unit->PoolLife != life || unit->LatestLookRequest != request) {
            ZarnPlugin::ExtensionMethods::CustomDestroy(look);
            return;
        }
        unit->HangLook(*look);
    };
    if (LoadLook) LoadLook(address, std::move(done));
    else engine::Assets::InstantiateAsync(address, nullptr, std::move(done));
}

void Unit::HangLook(engine::GameObject& Look) {
    // The old look goes only now that the new one is there, so the unit is not bare while a load
    // is under way.
    DropLook();
    engine::Transform* parent = VisualParent ? VisualParent.Get() : &transform();
    Look.transform().SetParent(parent, false);
    CurrentLook = &Look;
    CurrentVisual = Look.GetComponent<UnitVisual>();
    if (CurrentVisual) CurrentVisual->BeginPlay(this);
}

void Unit::DropLook() {
    // EndPlay runs while the look's object is still there. The look is held apart from its visual
    // because a prefab may come without a UnitVisual.
    if (UnitVisual* visual = CurrentVisual.Get()) visual->EndPlay();
    if (engine::GameObject* look = CurrentLook.Get()) ZarnPlugin::ExtensionMethods::CustomDestroy(look);
    CurrentVisual = nullptr;
    CurrentLook = nullptr;
}

void Unit::PoolEndPlay() {
    // Makes loads still under way stale: their answers carry the old life and are discarded, even
    // if the unit is in use again by then.
    ++PoolLife;
    DropLook();
}

void Unit::ToggleWork(Obstacle* O, bool bWork) {
    if (!bWork) {
        // A cleared obstacle already reads as gone: it is known by identity.
        if (O && ImWorkingOnIt.Identity() == O) ImWorkingOnIt = nullptr;
        else engine::Debug::LogError("Something went wrong here!", &gameObject());
        // A mismatched obstacle is logged and its link kept, but the unit goes idle all the same.
        CurrentState = EState::IDLE;
    } else {
        if (engine::IsAlive(O)) ImWorkingOnIt = O;
        CurrentState = EState::ACTION;
    }
    EventOnStateChange.Raise(this);
}

void Unit::SwitchState_Internal(EState NewState) {
    CurrentState = NewState;
    EventOnStateChange.Raise(this);
}

void Unit::OnStartDrag() {
    // OnUnitRemove calls back into ToggleWork with false, which clears the link and sets the unit
    // idle; nothing more is needed here.
    if (Obstacle* O = WorkingOnIt()) O->OnUnitRemove(this);
}

Unit* Unit::GetNearestMergableUnit() const { return GetNearestSameLevel(*this, Env.Get()); }

void Unit::CollectiPickup() {
    Environment* env = Env.Get();
    const Grid* grid = env ? env->Grid2D() : nullptr;
    if (!grid) return;
    const engine::Vector2Int cell = env->GetNearestCellObjectForPlacing(transform().position(), 1);
    if (cell == Constants::GridRelated::NonValidPos) return;
    const GridObject* object = grid->GetGridObject(cell);
    if (!object) return;
    // The cell's object may be something else than a pickup, or one already inactive; OnBoard
    // turns away both the null and the inactive one.
    if (Pickup* pickup = object->GetComponent<Pickup>(); OnBoard(pickup)) pickup->PickMeUp();
}

Obstacle* Unit::GetNearestObstacle() const {
    const Environment* env = Env.Get();
    return env ? env->GetNearestObstacle(transform().position(), 1) : nullptr;
}

float Unit::GetObstacleClearMF() const {
    // Without configuration a unit counts as 1, the speed at which work and real seconds are
    // equal.
    if (!Configs::Exist()) return 1.f;
    static const UnitObstacleInteractionSO defaults;
    const auto& interaction = Configs::I().UOInteraction;
    const float mf = (interaction ? *interaction : defaults).GetUnitClearObstacleMF(Lvl);
    // Past level 64 with the default base the power leaves float range; the speed stays finite.
    if (std::isnan(mf)) return 1.f;
    // Infinity becomes FLT_MAX here. NaN had to be caught before, because its comparisons are
    // false and clamp would let it through.
    return std::clamp(mf, -FLT_MAX, FLT_MAX);
}

void Unit::OnLevelComplete() {
    if (UnitVisual* visual = CurrentVisual.Get()) {
        visual->transform().localRotation = engine::Quaternion::identity();
        visual->ResetFacing();
    }
    // The random wait of up to 2 seconds keeps the units from turning happy all at once.
    StartCoroutine(SwitchToHappyWithDelay(engine::Random::Range(0.f, 2.f)));
    if (UIUnit* label = GetComponentInChildren<UIUnit>(true)) label->gameObject().SetActive(false);
}

engine::Routine Unit::SwitchToHappyWithDelay(float Delay) {
    // Delay is taken by value, so it lives in the coroutine's frame after the caller has returned.
    co_await engine::WaitForSeconds{Delay};
    CurrentState = EState::HAPPY;
    EventOnStateChange.Raise(this);
}

}  // namespace Tolvar
