#pragma once
// Environment: the board manager of a running level. It loads the level (configuration
// bundle, level definition, grid, ground and borders, the authored or saved objects, generated
// soft obstacles), and it is the one place that writes footprints into the grid: every lift,
// placement and swap of a board object goes through it, as do the spatial queries.
//
// Kinds whose classes belong to the level's controllers (units, buildings, pickups, bombs)
// are reached through Hooks, which the game mode fills when the level starts.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/event.h"
#include "engine/routine/routine.h"
#include "engine/time/date_time.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/level_records.h"

namespace engine {
class Transform;
}

namespace Tolvar {

class CameraDrag;
class CellObjGenerator;
class Environment;
class GroundBorderBuilder;
class Obstacle;

// (Env, UnitsOnObstacle): the pairs restored from the saved map, or null for a new level.
using OnEnvLoaded = engine::Event<Environment*, const std::vector<FUnitOnObstacle>*>;
using OnObstacleRemove = engine::Event<Obstacle*>;

// What the level's controllers do with the objects the loader places, and what the queries
// need to know of kinds that live with those controllers. An empty hook leaves a placed object
// on the grid and in its container, and nothing more.
struct FEnvironmentHooks {
    using FLevelObject = FLevelEnvironment::FLevelObject;
    using PlacedHook = std::function<void(engine::GameObject& Placed, const FLevelObject& LO)>;

    // UnitController.OnNewUnit, then the unit's level = LO.Level (Unit.UpdateLevel).
    PlacedHook OnNewUnit;
    // ObstacleController.OnNewObstacle, after the loader restored the obstacle's fields.
    std::function<void(Obstacle& O)> OnNewObstacle;
    // Everything a building needs once it stands on the grid, in this order: nothing for an
    // object without a building component; else parent under BuildingsContainer, level and
    // index, the covering obstacle's level and progress, the level gate's obstacled objects
    // (PlaceLevelGateObjects), state, automation and card requirements, and finally
    // BuildingController.OnNewBuilding. Unset: the object is parented under BuildingsContainer.
    std::function<void(Environment& Env, engine::GameObject& Placed, const FLevelObject& LO)> OnNewBuilding;
    // The pickup's content from its record, by LO.UID; the loader parents it afterwards.
    PlacedHook RestorePickup;
    // BombController.OnNewBomb, then the bomb's level = LO.Level; the loader parents it afterwards.
    PlacedHook OnNewBomb;
    // The reward of a cleared obstacle is on the board: Pickup.BeginPlay with the obstacle's object.
    std::function<void(engine::GameObject& Reward, Obstacle& From)> OnRewardPickupPlaced;

    // The forge's world height for the camera (BuildingController.GetForgeYPos); 0 when unset.
    std::function<float()> GetForgeYPos;
    // CurrentGridPos.y of every gateway of the building controller not yet READY_TO_CLAIM.
    // Unset means no running game mode: UpdateYLimit leaves the grid alone.
    std::function<std::vector<int>()> GetUnpassedGatewayRows;
    // Whether a placed building is LOCKED (its ground shows enemy). Unset: read from the
    // record's saved state.
    std::function<bool(const engine::GameObject& Building)> IsLockedBuilding;

    // Kinds for the queries: a pickup is a cell a unit can move into; a unit, pickup or bomb
    // next to an obstacle's cell makes that cell reachable. Unset: no object is of the kind.
    std::function<bool(const engine::GameObject&)> IsUnit;
    std::function<bool(const engine::GameObject&)> IsPickup;
    std::function<bool(const engine::GameObject&)> IsBomb;

    // The game mode's EventOnObstacleRemove, which the ground follows; Owner tells whether the
    // event is still there to leave.
    OnObstacleRemove* ObstacleRemoveEvent = nullptr;
    engine::Ref<engine::Object> ObstacleRemoveEventOwner;
};

class Environment : public engine::Component {
public:
    using FLevelObject = FLevelEnvironment::FLevelObject;

    OnEnvLoaded EventOnEnvLoaded;
    engine::Ref<CameraDrag> CamMovement;
    engine::Ref<GroundBorderBuilder> GBBuilder;
    engine::Ref<engine::Transform> UnitsContainer;
    engine::Ref<engine::Transform> BuildingsContainer;
    engine::Ref<engine::Transform> ObstaclesContainer;
    engine::Ref<engine::Transform> PickupsContainer;
    engine::Ref<engine::Transform> OtherContainer;
    engine::Ref<engine::Transform> DecorContainer;
    engine::Ref<engine::Transform> GroundBoundsContainer;
    std::shared_ptr<FLevelEnvironment> LData;
    std::shared_ptr<FLevelEnvironmentSave> SaveData;
    engine::Ref<Tolvar::CellObjGenerator> CellObjGenerator;
    bool bDragDebuGrid = false;
    bool bDragGridStateGizmos = false;
    engine::DateTime LastSaveTime;
    FEnvironmentHooks Hooks;

    [[nodiscard]] Grid* Grid2D() noexcept { return GridData ? &*GridData : nullptr; }
    [[nodiscard]] const Grid* Grid2D() const noexcept { return GridData ? &*GridData : nullptr; }

    void Awake() override;
    void Update() override;

    // ---- Loading ----
    // SaveFile: the saved map the game mode accepted, or null for a new level.
    void Load(int CurrentLevelIndex, std::shared_ptr<FLevelEnvironmentSave> SaveFile);
    // False (with "Level Data is null! ") when there is no definition; no grid is made then.
    bool InitLDataAndGrid(int CurrentLevelIndex);
    engine::Routine LoadNewLevel();
    engine::Routine LoadSavedLevel(std::shared_ptr<FLevelEnvironmentSave> Save);
    engine::Routine GenerateAndPlaceSoftObstacles(std::shared_ptr<FLevelEnvironment> Level);
    [[nodiscard]] FLevelObject GetSoftObstacleLO(int x, int y, int LevelIndex) const;
    static void RollTheDiceForOtherObstacleType(FLevelObject& Obstacle, const FLevelEnvironment& Level);
    // The record is copied: it outlives whatever list it came from while the load waits.
    engine::Routine LoadEnvObjectAndPlace(std::optional<FLevelObject> LO, std::string OverrideUID = {});
    static engine::GameObject* LoadObjectFromPool(const std::string& Tag);
    void PlaceNewLoadedObject(const FLevelObject& LO, engine::GameObject* NewObject);
    void PlaceUnitRoutine(engine::GameObject& NewObject, const FLevelObject& LO);
    void PlaceObstacleRoutine(engine::GameObject& NewObject, const FLevelObject& LO);
    void PlaceBuildingRoutine(engine::GameObject& NewObject, const FLevelObject& LO);
    void PlacePickup(engine::GameObject& NewObject, const FLevelObject& LO);
    void PlaceBomb(engine::GameObject& NewObject, const FLevelObject& LO);
    // The level gate's side objects go on the gate's row, each at its own column.
    void PlaceLevelGateObjects(const std::vector<GridObject*>& ObstacledGridObjects, int Row);
    [[nodiscard]] std::optional<FLevelObject> GetCellHolderLO(int x, int y) const;

    // The tag a record loads under, and the template address behind it.
    [[nodiscard]] static std::string GetObjectTag(const FLevelObject& LO, const std::string& OverrideUID);
    [[nodiscard]] static std::string GetObjectAddress(GridObject::EType Type, const std::string& Tag);

    // ---- Edits ----
    bool RemoveObjFromGrid(engine::GameObject* GO);
    bool RemoveObjFromGrid(GridObject* GObject);
    bool PlaceObjOnGrid(engine::GameObject* GO);
    bool PlaceObjectOnGrid(engine::GameObject* GO);
    bool PlaceObjOnGrid(GridObject* GObject, engine::Vector2Int NewGridPos);
    bool SwapObjects(engine::GameObject* GO1, engine::GameObject*& SwapedObject);
    bool SwapObjects(GridObject* GObject_1, GridObject* GObject_2);
    [[nodiscard]] bool HasPlaceForObject(engine::GameObject* GO) const;
    [[nodiscard]] bool HasPlaceForObject(const GridObject* GObject) const;
    bool PlaceNearThePos(GridObject* GObject, int Depth, bool bDiagonalSearch);
    // A dragged object that could not land goes back to the cell of its last placement; when
    // something has taken that cell meanwhile, to the nearest free cell around it. False, with
    // the object off the grid, only when the board has no free cell.
    bool PutBack(GridObject* GObject);
    // Off the grid and back to its pool (or destroyed): gone for every query at once. For
    // objects the game clears, such as a cleared obstacle.
    void ReleaseObject(engine::GameObject* GO);
    // The obstacle controller's PlaceRewardPickup: a cleared obstacle's reward takes the cell
    // under it, goes into the pickups container and begins. False when it is not a pickup.
    bool PlaceRewardPickup(engine::GameObject& Reward, Obstacle& From);

    // ---- Queries ----
    // Once per visit of a covered cell: the cross of radius Distance (centre, the row left to
    // right, the column bottom to top). Absent for an invalid centre.
    template <class T>
    [[nodiscard]] std::optional<std::vector<T*>> GetObjectsWithComponentInRange(engine::Vector2Int GridPos,
                                                                              int Distance) const;
    // The same over the square (columns outer, rows inner), after the centre.
    template <class T>
    [[nodiscard]] std::optional<std::vector<T*>> GetObjectsWithComponentInRange_Diagonal(engine::Vector2Int GridPos,
                                                                                       int Distance) const;
    // Appends the objects of the square that a unit could reach, once per footprint cell from
    // the first reachable one on. ReturnMe is not cleared.
    template <class T>
    void GetNearestObstaclesWithComponentInRange(engine::Vector2Int GridPos, int Distance,
                                                 std::vector<T*>& ReturnMe) const;
    [[nodiscard]] engine::Vector2Int GetNearestCellObjectForPlacing(engine::Vector3 CurrentPos, int Distance) const;
    [[nodiscard]] Obstacle* GetNearestObstacle(engine::Vector3 MyPos, int Distance) const;
    [[nodiscard]] engine::Vector3 GetNearesObjectPoint(engine::Vector3 ObjectPos, engine::Vector3 MyPos) const;
    void UpdateYLimit();
    // Seconds since LastSaveTime, capped by the general settings; never negative.
    [[nodiscard]] int OfflineSeconds() const;

private:
    engine::Routine LoadRoutine(int CurrentLevelIndex);
    // Places the record's object at once from the pool, or when the asset loader hands it over;
    // the flag is set once the record has been dealt with either way.
    std::shared_ptr<bool> StartLoadingEnvObject(std::optional<FLevelObject> LO, const std::string& OverrideUID);
    void InitCamera();
    // Valid cells, each empty or already holding Object itself.
    [[nodiscard]] bool CellsFreeFor(const GridObject* Object, engine::Vector2Int Anchor) const;
    [[nodiscard]] bool IsReachable(engine::Vector2Int Cell) const;
    [[nodiscard]] bool CrossHolds(engine::Vector2Int Cell, const std::function<bool(const engine::GameObject&)>& Kind) const;
    [[nodiscard]] engine::Vector3 CellCentre(engine::Vector2Int Cell) const;
    void DrawGridStateGizmos() const;

    // The cells within Distance of GridPos on each axis, clamped to the board: a cell off it holds
    // nothing, so the visits that count are the same.
    struct FCellSpan {
        long long FirstX, LastX, FirstY, LastY;
    };
    [[nodiscard]] static FCellSpan ClampedSpan(const Grid& grid, engine::Vector2Int GridPos, int Distance);

    // Visits in the documented orders; cells off the array are skipped (they hold nothing).
    template <class F>
    void VisitCross(engine::Vector2Int GridPos, int Distance, F&& Visit) const;
    template <class F>
    void VisitSquare(engine::Vector2Int GridPos, int Distance, F&& Visit) const;
    // The T of every object on the cells WalkCells visits, from a valid GridPos.
    template <class T, class Walk>
    std::optional<std::vector<T*>> CollectInRange(engine::Vector2Int GridPos, Walk&& WalkCells) const;

    std::optional<Grid> GridData;
    engine::Coroutine LoadHandle;
    bool bSavedMapValid = false;  // judged once per load: the judgement may log
};

// ---- Template definitions ----

template <class F>
void Environment::VisitCross(engine::Vector2Int GridPos, int Distance, F&& Visit) const {
    const Grid* grid = Grid2D();
    if (!grid) return;
    Visit(GridPos);
    if (Distance <= 0) return;
    const FCellSpan span = ClampedSpan(*grid, GridPos, Distance);
    for (long long i = span.FirstX; i <= span.LastX; ++i) Visit(engine::Vector2Int{static_cast<int>(i), GridPos.y});
    for (long long j = span.FirstY; j <= span.LastY; ++j) Visit(engine::Vector2Int{GridPos.x, static_cast<int>(j)});
}

template <class F>
void Environment::VisitSquare(engine::Vector2Int GridPos, int Distance, F&& Visit) const {
    const Grid* grid = Grid2D();
    if (!grid) return;
    Visit(GridPos);
    if (Distance <= 0) return;
    const FCellSpan span = ClampedSpan(*grid, GridPos, Distance);
    for (long long i = span.FirstX; i <= span.LastX; ++i)
        for (long long j = span.FirstY; j <= span.LastY; ++j)
            Visit(engine::Vector2Int{static_cast<int>(i), static_cast<int>(j)});
}

template <class T, class Walk>
std::optional<std::vector<T*>> Environment::CollectInRange(engine::Vector2Int GridPos, Walk&& WalkCells) const {
    const Grid* grid = Grid2D();
    if (!grid || !grid->IsValidGridPos(GridPos)) return std::nullopt;
    std::vector<T*> found;
    WalkCells([&](engine::Vector2Int cell) {
        if (const GridObject* object = grid->GetGridObject(cell))
            if (T* component = object->gameObject().GetComponent<T>()) found.push_back(component);
    });
    return found;
}

template <class T>
std::optional<std::vector<T*>> Environment::GetObjectsWithComponentInRange(engine::Vector2Int GridPos,
                                                                           int Distance) const {
    return CollectInRange<T>(GridPos, [&](auto&& Visit) { VisitCross(GridPos, Distance, Visit); });
}

template <class T>
std::optional<std::vector<T*>> Environment::GetObjectsWithComponentInRange_Diagonal(engine::Vector2Int GridPos,
                                                                                    int Distance) const {
    return CollectInRange<T>(GridPos, [&](auto&& Visit) { VisitSquare(GridPos, Distance, Visit); });
}

template <class T>
void Environment::GetNearestObstaclesWithComponentInRange(engine::Vector2Int GridPos, int Distance,
                                                          std::vector<T*>& ReturnMe) const {
    const Grid* grid = Grid2D();
    const auto inRange = GetObjectsWithComponentInRange_Diagonal<T>(GridPos, Distance);
    if (!grid || !inRange) return;
    for (T* entry : *inRange) {
        const GridObject* object = entry->gameObject().template GetComponent<GridObject>();
        if (!object) continue;
        bool bReached = false;
        for (const engine::Vector2Int cell : grid->GetObjectOccupiedCells(object->CurrentGridPos)) {
            bReached = bReached || IsReachable(cell);
            if (bReached) ReturnMe.push_back(entry);
        }
    }
}

}  // namespace Tolvar
