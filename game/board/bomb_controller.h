#pragma once
// BombController: the bombs of a running level. It spawns reward bombs near a point, registers
// bombs (spawned or loaded), and decides where a dropped bomb goes: onto a bomb of its level
// (merge), onto a unit or another bomb (swap), onto an obstacle marked when the drag began
// (blast), or back onto the grid. While a bomb is dragged, markers show the bombs it merges
// with and the obstacles it can reach.
//
// The game mode hands over the board manager before the level loads, and again at BeginPlay.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/event.h"
#include "game/board/drag_and_drop.h"
#include "game/core/game_mode_parts.h"
#include "game/interface/grid_cell_indication.h"

namespace engine {
class GameObject;
}

namespace Tolvar {

class Bomb;
class Environment;
class Obstacle;

class BombController final : public engine::Component, public IBombController {
public:
    using OnBombChange = engine::Event<Bomb*>;

    // Obstacles farther than this many cells from a lifted bomb are out of its reach.
    static constexpr int ObstacleReach = 20;

    OnBombChange EventOnUnitAdd;     // a bomb was spawned
    OnBombChange EventOnUnitRemove;  // a bomb was merged away or exploded
    OnBombChange EventOnUnitUpdate;  // a bomb's level rose by a merge
    engine::Ref<Environment> Env;
    std::optional<std::vector<engine::Ref<Bomb>>> AllBombs;               // registration order
    std::optional<std::vector<engine::Ref<Obstacle>>> ObstacleToDestroy;  // taken when a drag starts
    std::optional<std::vector<engine::Ref<GridCellIndication>>> MergeIndications;
    engine::Ref<engine::GameObject> BombMergeAvailableVFX;

    void BeginPlay() override;
    void EndPlay() override;
    void OnDestroy() override;
    void ToggleSubscriptionToTheBombEvents(bool bSubs);

    void SpawnNewBomb(std::int32_t Lvl, engine::Vector3 WorldPos);
    void SpawnNewBombInternal(std::int32_t Lvl, engine::Vector3 Pos) override;
    bool OnNewBomb(Bomb* NewBomb);
    // Registered bombs, or null before the first registration.
    [[nodiscard]] const std::vector<engine::Ref<Bomb>>* Bombs() const { return AllBombs ? &*AllBombs : nullptr; }

    void GameMode_EventOnDragNDrop(engine::GameObject* GO, DragAndDrop::EDragEvent EType);
    Bomb* MergeBombsInEndDrag(Bomb* MovingBomb);
    bool MergeBombs(Bomb* MovingBomb, Bomb* StaticBomb);
    void RemoveBomb(Bomb* BombToRemove);
    bool ExplodeObstacle(Bomb* BComp);
    // Seconds of work a bomb blows off an obstacle; 1 (and a log line) when either is missing.
    [[nodiscard]] std::int32_t GetSkipTimeAmountInSeconds(const Bomb* B, const Obstacle* O) const;
    void DefaultEndDragLogic(engine::GameObject* GO);

    void ToggleHighlightingPossibleMerges(Bomb* B, bool bEnable);
    void PossibleBombMerge(Bomb* B);
    void PossibleObstacleMerge(Bomb* B);
    void RefreshPossibleObstacles(Bomb* B);
    [[nodiscard]] std::vector<Bomb*> GetBombsByLevel(std::int32_t Lvl, const Bomb* ExceptMe) const;
    void SpawnGridCellIndication(engine::Vector3 Pos, engine::Vector2Int Size, GridCellIndication::EState State);
    void ClearMergeGridCellIndications();
    void ToggleMergePossibleVFX(bool bEnable, engine::Vector3 Pos = {});

private:
    void OnDragStart(engine::GameObject& GO);
    void OnDragEnd(engine::GameObject& GO);
    void AttachDragHandler(Bomb& B);
    void DetachDragHandler(Bomb& B);
};

}  // namespace Tolvar
