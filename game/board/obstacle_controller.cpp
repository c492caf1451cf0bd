/*
 * Keeps the registry of a level's obstacles and follows each from registration to removal.
 * Registering subscribes to the obstacle's finish event; when it fires, the handler unsubscribes,
 * drops the entry, and goes on to the reward, the building or object, and the announcement. Unit
 * events need no search, since the unit itself names its obstacle. Registry entries are handles
 * that can go dead, so loops test them before use.
 */
#include "game/board/obstacle_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "framework/numbers/big_num.h"
#include "framework/pool/pool_extension_methods.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/obstacle.h"
#include "game/board/obstacle_worker.h"

namespace Tolvar {

namespace {

// Start values for the running minimum and maximum. Finding them still in place after the loop in
// BeginPlay means that no free-standing obstacle was met, and the range becomes 1 to 1.
constexpr int kNoLowest = 9999;
constexpr int kNoHighest = -9999;

}  // namespace

void ObstacleController::OnNewObstacle(Obstacle* O) {
    if (!engine::IsAlive(O)) return;
    if (!AllObstacles) AllObstacles.emplace();
    const bool known = std::any_of(AllObstacles->begin(), AllObstacles->end(),
                                   [O](const engine::Ref<Obstacle>& registered) { return registered.Get() == O; });
    // Refused before the subscription below, as a second one would handle the same completion
    // twice.
    if (known) {
        engine::Debug::LogError("Already contains the obstacle!", &O->gameObject());
        return;
    }
    O->EventOnProcessFinished.Add<&ObstacleController::O_EventOnProcessFinished>(this);
    O->GState = GState;
    AllObstacles->emplace_back(O);
}

void ObstacleController::BeginPlay() {
    MinMaxObstacleLevel = {kNoLowest, kNoHighest};
    if (AllObstacles) {
        // The loop walks a copy, so it stays valid if starting an obstacle adds to the registry or
        // takes from it.
        const std::vector<engine::Ref<Obstacle>> obstacles = *AllObstacles;
        for (const auto& O : obstacles) {
            if (!O) continue;
            // Handed over again because GState may have been set after registration. It has to
            // precede the obstacle's BeginPlay, which computes the clearing time from it.
            O->GState = GState;
            O->BeginPlay();
            // Covering obstacles follow their building's level: gifts and rewards ignore them.
            if (O->GetCoveredBuilding()) continue;
            // Free-standing levels 3 and 5 next to a covering obstacle of level 2 give the range 3
            // to 5.
            MinMaxObstacleLevel.x = std::min(MinMaxObstacleLevel.x, O->Lvl);
            MinMaxObstacleLevel.y = std::max(MinMaxObstacleLevel.y, O->Lvl);
        }
    }
    auto& range = MinMaxObstacleLevel;
    if (range.x == kNoLowest || range.x == kNoHighest) range.x = 1;
    if (range.y == kNoLowest || range.y == kNoHighest) range.y = 1;
}

void ObstacleController::EndPlay() { UnsubscribeFromObstacles(); }

void ObstacleController::OnDestroy() { UnsubscribeFromObstacles(); }

// Reached from EndPlay and OnDestroy: the subscriptions carry this controller's pointer and must
// not outlive it. The registry itself is kept.
void ObstacleController::UnsubscribeFromObstacles() {
    if (!AllObstacles) return;
    for (const auto& O : *AllObstacles)
        if (O) O->EventOnProcessFinished.Remove<&ObstacleController::O_EventOnProcessFinished>(this);
}

void ObstacleController::SkipTime(float Seconds) {
    if (!AllObstacles) return;
    // Completions during the pass take obstacles out of the registry: walk a copy.
    std::vector<engine::Ref<Obstacle>> running;
    for (const auto& O : *AllObstacles)
        if (O && O->bProcessRunning) running.push_back(O);
    // Tested again because a completion earlier in this pass may have released or stopped an
    // obstacle further on.
    for (const auto& O : running)
        if (O && O->bProcessRunning) O->SkipTime(Seconds);
}

void ObstacleController::GameMode_EventOnUnitRemove(IObstacleWorker* U) {
    if (!engine::IsAlive(U)) return;
    // The unit must still be alive when this event comes: a dead one is ignored here and in
    // OnUnitRemove, and would stay in the obstacle's list.
    if (Obstacle* O = U->WorkingOnIt(); engine::IsAlive(O)) O->OnUnitRemove(U);
}

void ObstacleController::GameMode_EventOnUnitUpdate(IObstacleWorker* U) {
    if (!engine::IsAlive(U)) return;
    if (Obstacle* O = U->WorkingOnIt(); engine::IsAlive(O)) O->OnUnitUpdate(U);
}

void ObstacleController::GameMode_EventOnCoefUpdate(const std::string& UID, float NewValue) {
    if (!AllObstacles) return;
    const std::vector<engine::Ref<Obstacle>> obstacles = *AllObstacles;
    for (const auto& O : obstacles)
        if (O) O->OnCoefUpdate(UID, NewValue);
}

void ObstacleController::O_EventOnProcessFinished(NonUnit* Obj, std::shared_ptr<ZarnPlugin::BigNum>) {
    auto* O = dynamic_cast<Obstacle*>(Obj);
    if (!O) return;
    O->EventOnProcessFinished.Remove<&ObstacleController::O_EventOnProcessFinished>(this);
    if (!AllObstacles) return;
    // Matched by identity, which finds the entry without asking whether the handle still reads as
    // alive.
    std::erase_if(*AllObstacles, [O](const engine::Ref<Obstacle>& registered) { return registered.Identity() == O; });

    // The reward takes the obstacle's position, so it is spawned before the object is released.
    SpawnReward(*O);
    // The building is a component of the same object, so releasing that object would take the
    // building with it; a covered building is unlocked instead.
    if (NonUnit* building = O->GetCoveredBuilding()) {
        if (UnlockBuilding) UnlockBuilding(*building);
    } else {
        // Gone for every query at once: no unit can be sent back to it.
        ZarnPlugin::PoolExtensionMethods::ADestroy(&O->gameObject());
    }
    EventOnObstacleRemove.Raise(O);
}

void ObstacleController::SpawnReward(Obstacle& O) {
    if (O.SpawnOnDestroy.empty()) return;
    const engine::Vector3 at = O.transform().position();
    engine::GameObject* reward = ZarnPlugin::TheObjectPool::Get(O.SpawnOnDestroy, at, engine::Quaternion::identity(), true);
    if (!reward || !PlaceRewardPickup) return;
    if (!PlaceRewardPickup(*reward, O)) engine::Debug::LogError("Unable to find pickup component!", reward);
}

}  // namespace Tolvar
