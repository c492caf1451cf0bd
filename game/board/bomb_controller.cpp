/*
 * Takes bombs from the pool to the board and back. A spawned bomb is placed, listed in AllBombs
 * and hooked to its drag events, which drive it from then on. The start of a drag collects the
 * obstacles within reach, marks the possible targets and frees the bomb's cell; the end tries to
 * merge, swap or blast and otherwise puts the bomb back. ObstacleToDestroy carries the reach from
 * start to end, so a blast needs the start to have run. Merge and blast both give up the used bomb
 * through RemoveBomb.
 */
#include "game/board/bomb_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "framework/core/extension_methods.h"
#include "framework/items/item.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/big_num_generator.h"
#include "game/board/bomb.h"
#include "game/board/drop_on_board.h"
#include "game/board/environment.h"
#include "game/board/gateway.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle.h"
#include "game/board/same_level_search.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/game_mode.h"
#include "game/core/safe_numbers.h"
#include "game/core/unit_obstacle_interaction_so.h"

namespace Tolvar {

using engine::GameObject;
using engine::Vector3;
using ZarnPlugin::TheObjectPool;

namespace {

// The default object is static, so the returned reference stays valid when there are no configs or
// no interaction asset.
const UnitObstacleInteractionSO& Interaction() {
    static const UnitObstacleInteractionSO defaults;
    if (!Configs::Exist() || !Configs::I().UOInteraction) return defaults;
    return *Configs::I().UOInteraction;
}

// An object without a GridObject counts as one cell.
engine::Vector2Int FootprintSize(const engine::Component& C) {
    const GridObject* footprint = C.GetComponent<GridObject>();
    return footprint ? footprint->SizeInCells : engine::Vector2Int{1, 1};
}

}  // namespace

// ---- Play ----

void BombController::BeginPlay() {
    // Without a game mode or its board, an Env set earlier is kept.
    if (GameMode::Exist() && GameMode::I().Env) Env = GameMode::I().Env;
    // Bombs listed before play began got the Env of that moment, so they are given the current one
    // here.
    if (AllBombs)
        for (const auto& B : *AllBombs)
            if (B) B->Env = Env;
}

void BombController::EndPlay() { ToggleSubscriptionToTheBombEvents(false); }

// Play ends here as well, so no drag event calls a destroyed controller. Running it twice only
// repeats the removal of the handlers.
void BombController::OnDestroy() { EndPlay(); }

void BombController::ToggleSubscriptionToTheBombEvents(bool bSubs) {
    if (!AllBombs) return;
    for (const auto& B : *AllBombs) {
        if (!B) continue;
        if (bSubs) AttachDragHandler(*B);
        else DetachDragHandler(*B);
    }
}

void BombController::AttachDragHandler(Bomb& B) {
    auto* drag = B.GetComponent<DragAndDrop>();
    if (!drag) return;
    // Exactly once, however often the bomb is registered.
    drag->EventOnDragNDrop.Remove<&BombController::GameMode_EventOnDragNDrop>(this);
    drag->EventOnDragNDrop.Add<&BombController::GameMode_EventOnDragNDrop>(this);
}

void BombController::DetachDragHandler(Bomb& B) {
    if (auto* drag = B.GetComponent<DragAndDrop>())
        drag->EventOnDragNDrop.Remove<&BombController::GameMode_EventOnDragNDrop>(this);
}

// ---- Spawning and registering ----

void BombController::SpawnNewBomb(std::int32_t Lvl, Vector3 WorldPos) { SpawnNewBombInternal(Lvl, WorldPos); }

void BombController::SpawnNewBombInternal(std::int32_t Lvl, Vector3 Pos) {
    GameObject* go = TheObjectPool::Get(Constants::GridObjectPrefabs::Bomb, Pos, engine::Quaternion::identity(), true);
    Bomb* B = go ? go->GetComponent<Bomb>() : nullptr;
    GridObject* footprint = go ? go->GetComponent<GridObject>() : nullptr;
    // Both parts are needed: the footprint to take a cell, the bomb to be registered.
    if (!B || !footprint) {
        if (go) ZarnPlugin::ExtensionMethods::CustomDestroy(go);  // not left out of its pool
        return;
    }
    Environment* env = Env.Get();
    // The order matters: placing comes before registering, so a bomb that finds no cell never
    // enters AllBombs or gets a drag handler.
    if (!env || !env->PlaceNearThePos(footprint, 99, true) || !OnNewBomb(B)) {
        // Frees the cell in case placing went through and registering did not.
        if (env) env->RemoveObjFromGrid(footprint);
        ZarnPlugin::ExtensionMethods::CustomDestroy(go);
        engine::Debug::LogError("Destroy object!", &gameObject());
        return;
    }
    if (env->UnitsContainer) go->transform().SetParent(env->UnitsContainer.Get());
    // The level is set before EventOnUnitAdd, so its listeners meet the bomb placed, listed and at
    // its final level.
    B->UpdateLevel(Lvl);
    EventOnUnitAdd.Raise(B);
}

bool BombController::OnNewBomb(Bomb* NewBomb) {
    if (!engine::IsAlive(NewBomb)) return false;
    // The list is made with the first bomb; until then the other methods take its absence as no
    // bombs.
    if (!AllBombs) AllBombs.emplace();
    DropOnBoard::Remember(*AllBombs, NewBomb);
    NewBomb->Env = Env;
    AttachDragHandler(*NewBomb);
    return true;
}

// ---- Drag ----

void BombController::GameMode_EventOnDragNDrop(GameObject* GO, DragAndDrop::EDragEvent EType) {
    if (!engine::IsAlive(GO)) return;
    switch (EType) {
        case DragAndDrop::EDragEvent::START: OnDragStart(*GO); break;
        case DragAndDrop::EDragEvent::END: OnDragEnd(*GO); break;
    }
}

void BombController::OnDragStart(GameObject& GO) {
    // The reachable obstacles are collected while the bomb still stands on its cell.
    if (Bomb* B = GO.GetComponent<Bomb>()) ToggleHighlightingPossibleMerges(B, true);
    else engine::Debug::LogError("Unit component is null!", &gameObject());
    // The cell is free during the drag. The end must then use the bomb up, swap it or place it
    // again.
    if (Environment* env = Env.Get()) env->RemoveObjFromGrid(&GO);
}

void BombController::OnDragEnd(GameObject& GO) {
    ToggleMergePossibleVFX(false);
    Bomb* MovingBomb = GO.GetComponent<Bomb>();
    GameObject* swapped = nullptr;
    Environment* env = Env.Get();
    // Merge, else swap, else blast, else back onto the grid.
    const bool bDealtWith = MergeBombsInEndDrag(MovingBomb) || (env && env->SwapObjects(&GO, swapped)) ||
                            ExplodeObstacle(MovingBomb);
    // The chain above stops at the first success. After a merge or a blast the bomb is already
    // given up and must not take a cell again.
    if (!bDealtWith) DefaultEndDragLogic(&GO);
    ClearMergeGridCellIndications();
}

// ---- Merge and removal ----

Bomb* BombController::MergeBombsInEndDrag(Bomb* MovingBomb) {
    if (!engine::IsAlive(MovingBomb)) return nullptr;
    // Only the cell the bomb was dropped on counts here; the marked partners elsewhere on the
    // board play no part.
    Bomb* target = MovingBomb->GetNearestMergableBomb();
    if (!target) return nullptr;
    MergeBombs(MovingBomb, target);
    return target;
}

bool BombController::MergeBombs(Bomb* MovingBomb, Bomb* StaticBomb) {
    if (!engine::IsAlive(StaticBomb)) return true;
    // The standing bomb survives and rises, the dragged one goes: two bombs of level 3 leave one
    // of level 4 where the standing one was. Levels have no upper bound, hence the saturating sum.
    StaticBomb->UpdateLevel(ZarnPlugin::SaturatingAdd(StaticBomb->Lvl, 1));
    RemoveBomb(MovingBomb);
    // Raised after the removal, so listeners see the new level and a list without the dragged
    // bomb.
    EventOnUnitUpdate.Raise(StaticBomb);
    TheObjectPool::Get(Constants::VFX::UnitMerge, StaticBomb->transform().position(), engine::Quaternion::identity(),
                       true);
    return true;
}

void BombController::RemoveBomb(Bomb* BombToRemove) {
    if (!engine::IsAlive(BombToRemove) || !AllBombs) return;
    DetachDragHandler(*BombToRemove);
    if (!DropOnBoard::Forget(*AllBombs, BombToRemove)) {
        engine::Debug::LogError("Trying to remove untracked unit!", BombToRemove);
        return;
    }
    // Listeners run while the bomb still has its old level and can tell which one went. The reset
    // to 1 follows, so the pool does not hand out a bomb with a leftover level.
    EventOnUnitRemove.Raise(BombToRemove);
    BombToRemove->UpdateLevel(1);
    ZarnPlugin::ExtensionMethods::CustomDestroy(&BombToRemove->gameObject());
}

// ---- Blast ----

bool BombController::ExplodeObstacle(Bomb* BComp) {
    const Environment* env = Env.Get();
    const Grid* grid = env ? env->Grid2D() : nullptr;
    if (!engine::IsAlive(BComp) || !grid) return false;
    // The drop point, taken before the bomb goes back to its pool and moves with it.
    const Vector3 dropPoint = BComp->transform().position();
    bool bValid = false;
    const engine::Vector2Int cell = grid->GetGridPosition(dropPoint, bValid);
    // The grid is read only for a cell reported as valid; a drop elsewhere finds no obstacle, and
    // the caller places the bomb back.
    const GridObject* standing = bValid ? grid->GetGridObject(cell) : nullptr;
    Obstacle* O = standing ? standing->GetComponent<Obstacle>() : nullptr;
    if (!O) return false;
    // Only what was within reach when the drag began.
    if (!ObstacleToDestroy || std::none_of(ObstacleToDestroy->begin(), ObstacleToDestroy->end(),
                                           [O](const engine::Ref<Obstacle>& listed) { return listed.Get() == O; }))
        return false;

    // Noted before the blast, so that a process the blast itself set running can be told from one
    // that was already being worked on.
    const bool bWasRunning = O->bProcessRunning;
    O->Explode(GetSkipTimeAmountInSeconds(BComp, O));
    // An obstacle the blast cleared is gone already; one nobody works on stays paused.
    if (!bWasRunning && engine::IsAlive(O) && O->bProcessRunning) O->PauseProcess();
    // Comes after the skip time is worked out, because the removal resets the bomb's level to 1
    // and that level sets the share.
    RemoveBomb(BComp);
    TheObjectPool::Get(Constants::VFX::Explosion, dropPoint, engine::Quaternion::identity(), true);
    return true;
}

// Gives the work to skip in whole seconds, never below 0. A missing bomb or process is logged and
// counts as 1 second.
std::int32_t BombController::GetSkipTimeAmountInSeconds(const Bomb* B, const Obstacle* O) const {
    const BigNumGenerator* process = engine::IsAlive(O) ? O->BNGen.Get() : nullptr;
    if (!engine::IsAlive(B) || !process) {
        engine::Debug::LogError("Something went wrong here!", &gameObject());
        return 1;
    }
    // The share is used as a fraction of the whole duration, not of what is left: 0.4 of a 125 s
    // process is 50 s, even when 30 s remain.
    const float share = Interaction().GetBombSkipTimePercent(B->Lvl, O->Lvl);
    const float seconds = share * process->Duration;
    // High levels leave the 32-bit range quickly (a level-14 obstacle lasts 5^14 s).
    return std::max(SafeNumbers::RoundToInt32(seconds), 0);
}

void BombController::DefaultEndDragLogic(GameObject* GO) {
    Environment* env = Env.Get();
    if (env && engine::IsAlive(GO)) DropOnBoard::PlaceBackOnGrid(*env, *GO);
}

// ---- Markers ----

std::vector<Bomb*> BombController::GetBombsByLevel(std::int32_t Lvl, const Bomb* ExceptMe) const {
    // ExceptMe keeps the dragged bomb from being listed as its own partner.
    return AllBombs ? DropOnBoard::OfLevel(*AllBombs, Lvl, ExceptMe) : std::vector<Bomb*>{};
}

void BombController::ToggleHighlightingPossibleMerges(Bomb* B, bool bEnable) {
    // Switching off needs no bomb, so this comes before the check of B.
    if (!bEnable) {
        ClearMergeGridCellIndications();
        return;
    }
    if (!engine::IsAlive(B)) {
        engine::Debug::LogError("Unit component is null!", &gameObject());
        return;
    }
    PossibleBombMerge(B);
    PossibleObstacleMerge(B);
}

void BombController::PossibleBombMerge(Bomb* B) {
    if (!engine::IsAlive(B)) return;
    // Partners are marked over the whole board, whereas obstacles are limited to ObstacleReach.
    for (Bomb* partner : GetBombsByLevel(B->Lvl, B))
        SpawnGridCellIndication(partner->transform().position(), FootprintSize(*partner),
                                GridCellIndication::EState::MERGE);
}

void BombController::PossibleObstacleMerge(Bomb* B) {
    // Refreshed before marking, because ExplodeObstacle later accepts only obstacles from this
    // same list: what is marked is what can be blasted.
    RefreshPossibleObstacles(B);
    if (!ObstacleToDestroy) return;
    // The loop walks a copy, so a refill of the member meanwhile cannot upset it.
    const std::vector<engine::Ref<Obstacle>> listed = *ObstacleToDestroy;
    for (const auto& O : listed) {
        if (!O) continue;
        engine::Vector2Int size = FootprintSize(*O);
        // A gateway's obstacle spans the row; only its own row is marked.
        if (O->GetComponent<Gateway>()) size.y = 1;
        SpawnGridCellIndication(O->transform().position(), size, GridCellIndication::EState::PLACE_OBSTACLE);
    }
}

void BombController::RefreshPossibleObstacles(Bomb* B) {
    if (!ObstacleToDestroy) ObstacleToDestroy.emplace();
    // Emptied before the early return, so a drag without a board or footprint cannot blast what
    // the previous drag had in reach.
    ObstacleToDestroy->clear();
    const Environment* env = Env.Get();
    const GridObject* footprint = engine::IsAlive(B) ? B->GetComponent<GridObject>() : nullptr;
    if (!env || !footprint) return;
    std::vector<Obstacle*> reachable;
    env->GetNearestObstaclesWithComponentInRange<Obstacle>(footprint->CurrentGridPos, ObstacleReach, reachable);
    // Kept as Refs, since an obstacle may be cleared during the drag; its dead entry is skipped
    // when marking and matches no living obstacle at the drop.
    for (Obstacle* O : reachable) ObstacleToDestroy->emplace_back(O);
}

// Markers for bombs and for obstacles share MergeIndications, so one clear removes both kinds.
void BombController::SpawnGridCellIndication(Vector3 Pos, engine::Vector2Int Size, GridCellIndication::EState State) {
    DropOnBoard::SpawnMarker(MergeIndications, Pos, Size, State, -0.55f, 1);
}

void BombController::ClearMergeGridCellIndications() { DropOnBoard::ClearMarkers(MergeIndications); }

void BombController::ToggleMergePossibleVFX(bool bEnable, Vector3 Pos) {
    DropOnBoard::ToggleMergePossibleVFX(BombMergeAvailableVFX, bEnable, Pos);
}

}  // namespace Tolvar
