/*
 * Loads a level's border rows and ground blocks asynchronously and keeps each cell's enemy or
 * neutral look up to date. Build starts the border routine and subscribes to obstacle removal;
 * ValidateGroundBlock starts blocks under placed records and notes the cells that stay bare;
 * AddGroundCells fills in the rest. EmptyBlocks is consulted when a load starts, so the records
 * must go first, or a bare cell would already have its block. PendingBlocks holds a cell from
 * request to arrival, together with any look asked for meanwhile. A load may outlast the builder,
 * so callbacks reach it through a Ref.
 */
#include "game/board/ground_border_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "framework/core/extension_methods.h"
#include "game/board/environment.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/ground_block.h"
#include "game/board/level_record_texts.h"
#include "game/board/obstacle.h"
#include "game/core/constants.h"
#include "game/core/safe_numbers.h"

namespace Tolvar {

using engine::GameObject;
using engine::Vector2Int;
using engine::Vector3;

namespace {

// A step below one would never leave its first block.
long long Step(int authored) { return std::max(authored, 1); }

// The obstacle's footprint, also when it was destroyed this frame: its components then read as
// gone, but their memory lasts to the end of the frame.
const GridObject* FootprintOf(const Obstacle& O) {
    for (const auto& component : O.gameObject().components())
        if (const auto* object = dynamic_cast<const GridObject*>(component.get())) return object;
    return nullptr;
}

// The saved or authored state, for buildings whose controller has not said.
bool RecordSaysLocked(const FLevelEnvironment::FLevelObject& LO) {
    if (!LO.AdditionalData || LO.AdditionalData->empty()) return false;
    // Text that names no state parses to nothing, which compares unequal to LOCKED, so such a
    // building counts as unlocked.
    return ParseBuildingStateText(LO.AdditionalData->front()) == EBuildingState::LOCKED;
}

}  // namespace

void GroundBorderBuilder::Build(Environment* EnvToSet) {
    Env = EnvToSet;
    AllBlocks.clear();
    EmptyBlocks.clear();
    PendingBlocks.clear();
    PrefabPath = PrefabsFolder + "GroundBlock.prefab";
    if (const Grid* grid = Env ? Env->Grid2D() : nullptr) {
        Origin = grid->OriginOffset;
        CellSize = grid->CellSize;
    }

    if (BuildCoroutineHandle) engine::Debug::LogError("Ground and Bounds Building is alredy running!", this);
    else BuildCoroutineHandle = StartCoroutine(BuildRoutine());
    // Needs Env, set above, because the event is reached through its hooks. A repeated call
    // changes nothing while a subscription is held.
    ToggleObstacleRemoveSubscription(true);
}

void GroundBorderBuilder::OnDestroy() { ToggleObstacleRemoveSubscription(false); }

void GroundBorderBuilder::ToggleObstacleRemoveSubscription(bool on) {
    if (on) {
        if (ObstacleRemoveEvent || !Env || !Env->Hooks.ObstacleRemoveEvent || !Env->Hooks.ObstacleRemoveEventOwner) return;
        ObstacleRemoveEvent = Env->Hooks.ObstacleRemoveEvent;
        ObstacleRemoveEventOwner = Env->Hooks.ObstacleRemoveEventOwner;
        ObstacleRemoveEvent->Add<&GroundBorderBuilder::GameMode_EventOnObstacleRemove>(this);
    } else {
        // The event is a raw pointer into its owner, so it is touched only while the owner's Ref
        // still holds. With the owner gone there is nothing to leave, and both fields are just
        // cleared.
        if (ObstacleRemoveEvent && ObstacleRemoveEventOwner)
            ObstacleRemoveEvent->Remove<&GroundBorderBuilder::GameMode_EventOnObstacleRemove>(this);
        ObstacleRemoveEvent = nullptr;
        ObstacleRemoveEventOwner.Reset();
    }
}

Vector3 GroundBorderBuilder::CellPosition(Vector2Int Cell) const {
    // Origin is the centre of cell (0, 0), so the result is a centre too: with Origin.x -3 and
    // CellSize 1.5, column 4 lies at -3 + 6 = 3.
    return {Origin.x + CellSize * static_cast<float>(Cell.x), Origin.y + CellSize * static_cast<float>(Cell.y), 0};
}

engine::Routine GroundBorderBuilder::BuildRoutine() {
    const Grid* grid = Env ? Env->Grid2D() : nullptr;
    const long long W = grid ? grid->Width() : 0;
    const long long H = grid ? grid->Height() : 0;

    // Half the border's height below row 0: a height of 2 gives row -1.
    const int bottomRow = SafeNumbers::RoundToInt32(-static_cast<float>(BottomBorderSize.y) * 0.5f);
    // Each block is waited for here, not in a routine of its own, which would cost a frame more.
    for (long long x = 0; x < W; x += Step(BottomBorderSize.x)) {
        const auto done = StartBorderBlockLoad(PrefabsFolder + "BottomBorderBlock.prefab", {static_cast<int>(x), bottomRow});
        while (!*done) co_await engine::NextFrame{};
    }

    // Half the border's height above the last row: H 10 and height 2 give 9 + 1 = row 10. The sum
    // is done in 64 bits and clamped afterwards, so an extreme authored height cannot overflow the
    // int.
    const long long topRow = H - 1 + SafeNumbers::RoundToInt32(static_cast<float>(TopBOrderSize.y) * 0.5f);
    const int top = static_cast<int>(std::clamp<long long>(topRow, INT_MIN, INT_MAX));
    for (long long x = 0; x < W; x += Step(TopBOrderSize.x)) {
        const auto done = StartBorderBlockLoad(PrefabsFolder + "TopBorderBlock.prefab", {static_cast<int>(x), top});
        while (!*done) co_await engine::NextFrame{};
    }

    // Without a grid both loops are skipped; this wait still puts a frame between the start and
    // the event, so a listener added right after Build hears it.
    co_await engine::NextFrame{};
    EventOnBuildComplete.Raise();
}

std::shared_ptr<bool> GroundBorderBuilder::StartBorderBlockLoad(const std::string& Address, Vector2Int Cell) {
    // Shared between the waiting routine and the callback, so the flag outlives whichever ends
    // first. The callback sets it before its early returns; otherwise a failed load would keep
    // BuildRoutine waiting forever.
    auto done = std::make_shared<bool>(false);
    const engine::Ref<GroundBorderBuilder> self(this);
    engine::Assets::InstantiateAsync(Address, nullptr, [self, Cell, done](GameObject* block) {
        *done = true;
        if (!block) return;  // a missing block leaves a gap, nothing more
        // The builder went away during the load, so no one is left to place the block.
        if (!self) {
            ZarnPlugin::ExtensionMethods::CustomDestroy(block);
            return;
        }
        block->transform().SetPosition(self->CellPosition(Cell));
        if (self->Env && self->Env->GroundBoundsContainer) block->transform().SetParent(self->Env->GroundBoundsContainer.Get());
    });
    return done;
}

bool GroundBorderBuilder::IsEmptyBlock(Vector2Int Cell) const {
    return std::find(EmptyBlocks.begin(), EmptyBlocks.end(), Cell) != EmptyBlocks.end();
}

bool GroundBorderBuilder::HasBlock(Vector2Int Cell) const {
    const auto it = AllBlocks.find(Cell);
    // An entry whose block has since been destroyed counts as no block, which lets the cell be
    // dressed again.
    return it != AllBlocks.end() && it->second;
}

std::shared_ptr<bool> GroundBorderBuilder::StartGroundBlock(Vector2Int Cell, GameObject* Under) {
    if (IsEmptyBlock(Cell) || HasBlock(Cell) || IsBlockPending(Cell)) return nullptr;
    // Marked before the load is requested: if the callback ran at once, a mark made afterwards
    // would never be erased and the cell would stay pending for good.
    PendingBlocks.emplace(Cell, std::nullopt);
    auto done = std::make_shared<bool>(false);
    const engine::Ref<GroundBorderBuilder> self(this);
    // The object is held by Ref because it may be destroyed before the block arrives; the callback
    // then finds it null.
    engine::Assets::InstantiateAsync(PrefabPath, nullptr, [self, Cell, under = engine::Ref<GameObject>(Under), done](GameObject* made) {
        *done = true;
        if (self) self->OnGroundBlockLoaded(Cell, under, made);
        else ZarnPlugin::ExtensionMethods::CustomDestroy(made);
    });
    return done;
}

void GroundBorderBuilder::ShowGround(Vector2Int Cell, bool bEnemy) {
    if (const auto it = AllBlocks.find(Cell); it != AllBlocks.end() && it->second) {
        it->second->SetEnemyBlock(bEnemy);
        return;
    }
    // A later request overwrites an earlier one, so the last look asked for during the load is the
    // one shown. A cell with neither a block nor a load, such as a bare one, ignores the request.
    if (const auto pending = PendingBlocks.find(Cell); pending != PendingBlocks.end()) pending->second = bEnemy;
}

void GroundBorderBuilder::ValidateGroundBlock(const FLevelEnvironment::FLevelObject& LO, GameObject* Obst) {
    switch (LO.Type) {
        case GridObject::EType::BUILDING: {
            // The gateway's own cell and the one six columns to the right stay bare: at (0, 5)
            // these are (0, 5) and (6, 5). They are noted before the footprint loop below, so that
            // StartGroundBlock already skips them. The check keeps x + 6 within int.
            if (LO.UID == Constants::GridObjectPrefabs::Gateway) {
                EmptyBlocks.push_back(LO.GridPosition);
                if (LO.GridPosition.x <= INT_MAX - 6) EmptyBlocks.push_back({LO.GridPosition.x + 6, LO.GridPosition.y});
            }
            bool bLocked = RecordSaysLocked(LO);
            // The live building's answer overrides the record, which is the fallback without a
            // hook or a living object.
            if (Env && Env->Hooks.IsLockedBuilding && engine::IsAlive(Obst)) bLocked = Env->Hooks.IsLockedBuilding(*Obst);
            for (long long i = 0; i < LO.Size.x; ++i) {
                for (long long j = 0; j < LO.Size.y; ++j) {
                    const long long x = LO.GridPosition.x + i, y = LO.GridPosition.y + j;
                    if (x > INT_MAX || y > INT_MAX) continue;
                    const Vector2Int cell{static_cast<int>(x), static_cast<int>(y)};
                    // The block is started first, so that the cell has a block or a pending entry
                    // in which ShowGround can leave its request.
                    StartGroundBlock(cell, bLocked ? Obst : nullptr);
                    ShowGround(cell, bLocked);
                }
            }
            break;
        }
        case GridObject::EType::OBSTACLE:
            // A cell that already has its block gets no second one, but the next call still turns
            // the existing block to enemy ground.
            StartGroundBlock(LO.GridPosition, Obst);
            ShowGround(LO.GridPosition, true);
            break;
        case GridObject::EType::CELL_HOLDER:
            // Starts no blocks; it notes the footprint as bare so that the later ground pass
            // leaves these cells out.
            for (long long i = 0; i < LO.Size.x; ++i)
                for (long long j = 0; j < LO.Size.y; ++j)
                    if (LO.GridPosition.x + i <= INT_MAX && LO.GridPosition.y + j <= INT_MAX)
                        EmptyBlocks.push_back({static_cast<int>(LO.GridPosition.x + i), static_cast<int>(LO.GridPosition.y + j)});
            break;
        default: break;
    }
}

engine::Routine GroundBorderBuilder::AddGroundCells() {
    const Grid* grid = Env ? Env->Grid2D() : nullptr;
    const long long W = grid ? grid->Width() : 0;
    const long long H = grid ? grid->Height() : 0;
    for (long long x = 0; x < W; x += Step(GroundBlockSize.x)) {
        // Rows run from -1 to H - 2: with H 10 and a step of 1, that is -1 to 8.
        for (long long y = -1; y < H - 1; y += Step(GroundBlockSize.y)) {
            // A cell whose block is still on its way counts as dressed.
            const auto done = StartGroundBlock({static_cast<int>(x), static_cast<int>(y)}, nullptr);
            if (!done) continue;
            while (!*done) co_await engine::NextFrame{};
        }
    }
}

void GroundBorderBuilder::OnGroundBlockLoaded(Vector2Int Cell, const engine::Ref<GameObject>& Under, GameObject* made) {
    std::optional<bool> askedFor;
    // The entry is taken out before the null check, so a failed load frees the cell for another
    // try instead of leaving it pending.
    if (const auto pending = PendingBlocks.find(Cell); pending != PendingBlocks.end()) {
        askedFor = pending->second;
        PendingBlocks.erase(pending);
    }
    if (!made) return;

    made->name = fmt::format("GroundBlock_{0},{1}", Cell.x, Cell.y);
    const Vector3 at = CellPosition(Cell);
    made->transform().SetPosition({at.x + GroudnBlockOffset.x, at.y + GroudnBlockOffset.y, 0});
    if (Env && Env->GroundBoundsContainer) made->transform().SetParent(Env->GroundBoundsContainer.Get());
    auto* block = made->GetComponent<GroundBlock>();
    if (!block) return;
    AllBlocks[Cell] = block;
    // A look requested during the load wins over the object underneath: an obstacle cleared
    // meanwhile has left false here, so the block arrives neutral. With no request and no living
    // obstacle, the block keeps the look of its prefab.
    if (askedFor) block->SetEnemyBlock(*askedFor);
    else if (Under && Under->GetComponent<Obstacle>()) block->SetEnemyBlock(true);
}

void GroundBorderBuilder::GameMode_EventOnObstacleRemove(Obstacle* O) {
    if (!O) return;
    const GridObject* footprint = FootprintOf(*O);
    if (!footprint) return;
    // Each footprint cell turns neutral: anchor (2, 3) with size 2 by 1 covers (2, 3) and (3, 3).
    // Cells still loading remember the change until their block arrives.
    const Vector2Int anchor = footprint->CurrentGridPos;
    for (long long i = 0; i < footprint->SizeInCells.x; ++i)
        for (long long j = 0; j < footprint->SizeInCells.y; ++j)
            if (anchor.x + i <= INT_MAX && anchor.y + j <= INT_MAX)
                ShowGround({static_cast<int>(anchor.x + i), static_cast<int>(anchor.y + j)}, false);
}

}  // namespace Tolvar
