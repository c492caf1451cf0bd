#pragma once
// GroundBorderBuilder: dresses the board. A row of border blocks below and above the grid,
// then a ground block under each cell: enemy ground under obstacles and locked buildings,
// neutral ground elsewhere, turning neutral as obstacles are cleared. Blocks load
// asynchronously by address; a cell never gets a second block, even while its first is
// still loading.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/event.h"
#include "engine/routine/routine.h"
#include "game/board/level_records.h"

namespace engine {
class GameObject;
}

namespace Tolvar {

class Environment;
class GroundBlock;
class Obstacle;

using OnBuildComplete = engine::Event<>;
using OnObstacleRemove = engine::Event<Obstacle*>;

// Cells as map keys: column, then row.
struct FCellLess {
    bool operator()(engine::Vector2Int a, engine::Vector2Int b) const noexcept {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
};

class GroundBorderBuilder : public engine::Component {
public:
    OnBuildComplete EventOnBuildComplete;
    std::string PrefabsFolder = "Assets/_Tolvar/Prefabs/Environment/";
    engine::Vector2Int GroundBlockSize{1, 1};  // step in cells between ground blocks
    engine::Vector2 GroudnBlockOffset;
    engine::Vector2Int SideBorderBlockSize;  // authored; not read
    engine::Vector2Int BottomBorderSize{1, 2};  // x: step between blocks, y: height in cells
    engine::Vector2Int TopBOrderSize{1, 2};
    std::string PrefabPath;
    engine::Ref<Environment> Env;
    engine::Coroutine BuildCoroutineHandle;  // never cleared: one build per level
    std::map<engine::Vector2Int, engine::Ref<GroundBlock>, FCellLess> AllBlocks;
    std::vector<engine::Vector2Int> EmptyBlocks;

    void Build(Environment* EnvToSet);
    // For every record just placed, with the placed object; the block loads are not waited for.
    void ValidateGroundBlock(const FLevelEnvironment::FLevelObject& LO, engine::GameObject* Obst);
    // The ground pass over the whole board, one block at a time.
    engine::Routine AddGroundCells();
    void GameMode_EventOnObstacleRemove(Obstacle* O);

    [[nodiscard]] bool IsBlockPending(engine::Vector2Int Cell) const { return PendingBlocks.contains(Cell); }

    void OnDestroy() override;

private:
    engine::Routine BuildRoutine();
    // The flag is set once the block has arrived or failed.
    std::shared_ptr<bool> StartBorderBlockLoad(const std::string& Address, engine::Vector2Int Cell);
    // Marks the cell pending and starts its block, unless it has one, is loading one or stays
    // bare (null then). The flag is set once the block has arrived or failed.
    std::shared_ptr<bool> StartGroundBlock(engine::Vector2Int Cell, engine::GameObject* Under);
    void OnGroundBlockLoaded(engine::Vector2Int Cell, const engine::Ref<engine::GameObject>& Under, engine::GameObject* made);
    // Shows the mesh now, or once the cell's pending block arrives.
    void ShowGround(engine::Vector2Int Cell, bool bEnemy);
    [[nodiscard]] bool IsEmptyBlock(engine::Vector2Int Cell) const;
    [[nodiscard]] bool HasBlock(engine::Vector2Int Cell) const;
    [[nodiscard]] engine::Vector3 CellPosition(engine::Vector2Int Cell) const;
    void ToggleObstacleRemoveSubscription(bool on);

    // Cells whose block is loading, with the mesh asked for meanwhile (none: decided on arrival).
    std::map<engine::Vector2Int, std::optional<bool>, FCellLess> PendingBlocks;
    engine::Vector2 Origin;  // the grid's cell (0, 0) centre and cell size, kept for the loads
    float CellSize = 1;
    // The game mode's removal event while subscribed, and whether it is still there to leave.
    OnObstacleRemove* ObstacleRemoveEvent = nullptr;
    engine::Ref<engine::Object> ObstacleRemoveEventOwner;
};

}  // namespace Tolvar
