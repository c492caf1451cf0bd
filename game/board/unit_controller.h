#pragma once
// UnitController: the units of a running level. It buys and hatches them (eggs first, near the
// forge), decides where a dropped unit goes (merge, swap, an obstacle, back onto the grid),
// merges two units of a level into one of the next, shows the cell markers while a unit is
// dragged, sends units to work on the obstacle next to them and on again when it is cleared,
// and answers the save, notification and hint queries.
//
// The game mode hands over the board manager, the game state and its event before BeginPlay;
// the HUD's toast and the forge's cell come in through hooks.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/event.h"
#include "engine/routine/routine.h"
#include "game/board/drag_and_drop.h"
#include "game/board/level_records.h"
#include "game/interface/grid_cell_indication.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tolvar {

class Environment;
class GameState;
class Obstacle;
class Unit;
class UnitPickup;

using OnObstacleRemove = engine::Event<Obstacle*>;

class UnitController final : public engine::Component {
public:
    using OnUnitChange = engine::Event<Unit*>;

    OnUnitChange EventOnUnitAdd;     // an egg was made (null) or a unit hatched
    OnUnitChange EventOnUnitRemove;  // a unit was merged away
    OnUnitChange EventOnUnitUpdate;  // a unit's level rose by a merge
    OnUnitChange EventOnUnitEndDrag;
    engine::Ref<engine::Transform> UnitSpawnerPickupInitialLocation;  // authored: where eggs fly from
    float EggApeartime = 0.5f;
    engine::Vector3 EggAppearRotation;  // authored: wobble half-ranges about x and y, fixed wobble about z
    engine::Ref<Environment> Env;
    std::optional<std::vector<engine::Ref<Unit>>> AllUnits;           // registration order
    std::optional<std::vector<engine::Ref<UnitPickup>>> FutureUnits;  // eggs not hatched yet
    std::optional<std::map<std::int32_t, std::int32_t>> UnitsLvlAmountDict;
    std::optional<std::vector<engine::Ref<GridCellIndication>>> MergeIndications;
    engine::Ref<GridCellIndication> PlaceIndication;
    engine::Ref<Unit> CurrentDraggableUnit;
    bool bCellIndicationCoroutineActive = false;
    engine::Coroutine CellIndicationCoroutineHandle;
    engine::WaitForSeconds GridCellIndicationDelay{0.2f};
    engine::Ref<engine::GameObject> UnitMergeAvailableVFX;

    // Handed over by the game mode: the level's game state (unit counters, soft currency) and
    // its re-raised obstacle removal, with the object that owns that event.
    std::shared_ptr<GameState> GState;
    OnObstacleRemove* ObstacleRemoveEvent = nullptr;
    engine::Ref<engine::Object> ObstacleRemoveEventOwner;
    // The HUD's error toast with a localised text. Unset: the text goes to the log.
    std::function<void(const std::string& Text)> ShowErrorToast;
    // The forge's anchor cell (BuildingController.GetForgeGridPos). Unset: (0, 0).
    std::function<engine::Vector2Int()> GetForgeGridPos;

    void BeginPlay();
    void EndPlay();
    void OnDestroy() override;
    void ToggleSubscriptionToTheUnitEvents(bool bSubs);
    void ToggleSubsToObstacleEvents(bool bSubs);

    // ---- Buying, eggs, hatching ----
    void SpawnUnitSpawner();
    // Takes the price of the next bought unit from the soft currency; false (and nothing
    // taken) when the player cannot pay.
    bool PayForUnit();
    void SpawnUnitPickup(std::int32_t UnitLvl, bool bFromBuyAction);
    bool SpawnFreeUnitSpawner(std::int32_t UnitLvl);
    void SpawnFreeUnitSpawnerWithAmount(std::int32_t UnitsAmount);
    [[nodiscard]] std::int32_t GetUnitLvl();
    [[nodiscard]] engine::Vector2Int GetMinMaxUnitLevelOnTheMap() const;
    [[nodiscard]] engine::Vector3 GetNewUnitSpawnPos() const;
    void EggAppearAnimation(engine::Transform* EggTransform);
    void SpawnNewUnit(UnitPickup* UPickup);
    void SpawnNewUnitInternal(UnitPickup* UComp);
    bool OnNewUnit(Unit* NewUnit);
    // Registered units, or null before the first registration.
    [[nodiscard]] const std::vector<engine::Ref<Unit>>* Units() const { return AllUnits ? &*AllUnits : nullptr; }
    // Units and eggs on the board, counted against the limit.
    [[nodiscard]] std::int32_t UnitsCount() const;

    // ---- Dragging, merging, working ----
    void GameMode_EventOnDragNDrop(engine::GameObject* GO, DragAndDrop::EDragEvent EType);
    Unit* MergeUnitsInEndDrag(Unit* MovingUnit);
    bool MergeUnits(Unit* MovingUnit, Unit* StaticUnit);
    void RemoveUnit(Unit* UnitToRemove);
    void TriggerNearesObstacle(Unit* U);
    Obstacle* PlaceNearTheObstacle(Unit* U);
    void DefaultEndDragLogic(engine::GameObject* GO);
    void PickupObjectOnTheGrid(engine::GameObject* GO);
    void ToggleHighlightingPossibleMergeUnits(Unit* U, bool bEnable);
    [[nodiscard]] std::vector<Unit*> GetUnitsByLevel(std::int32_t Lvl, const Unit* ExceptMe) const;
    void SpawnMergeGridCellIndication(engine::Vector3 Pos);
    void ClearMergeGridCellIndications();
    void ToggleCellIndicationsCoroutine(bool bEnable, Unit* DraggableUnit);
    engine::Routine CellIndicationCoroutine();
    void NearestGridCellIndicationRoutine();
    bool ShowCellIndication(engine::Vector3 NewPos, GridCellIndication::EState GridState,
                            engine::Transform* ObjectOfInterest);
    void ToggleMergePossibleVFX(bool bEnable, engine::Vector3 Pos = {});
    void I_EventOnObstacleRemove(Obstacle* O);

    // ---- Queries ----
    [[nodiscard]] std::optional<std::vector<FUnitOnObstacle>> GetUnitsOnObstaclesForSaveFile() const;
    [[nodiscard]] float GetLongestWorkTime() const;
    [[nodiscard]] std::optional<std::pair<Unit*, Unit*>> GetMergableUnits() const;
    [[nodiscard]] Unit* GetUnitForDragNDrop() const;
    // Whether any unit works on an obstacle now (the mining sound).
    [[nodiscard]] bool HasWorkingUnits() const;
    void OnLevelCompleteAnimation();

private:
    void OnDragStart(engine::GameObject& GO);
    void OnDragEnd(engine::GameObject& GO);
    // Sends an idle unit to the obstacle next to it, never to Except (one just cleared).
    void SendToNearestObstacle(Unit* U, const Obstacle* Except);
    void AttachDragHandler(Unit& U);
    void DetachDragHandler(Unit& U);
    [[nodiscard]] bool IsUnitsLimitReached() const;
    void ShowFullUnits();
    [[nodiscard]] bool CanPayForUnit() const;

    engine::ScopedConnection ObstacleEvents;
};

}  // namespace Tolvar
