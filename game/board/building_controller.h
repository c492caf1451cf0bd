#pragma once
// BuildingController: the level's buildings. Registers them, starts them, credits their finished
// processes to the level, levels them up, computes income for skipped or offline time and
// answers where the forge stands.
//
// The game mode hands over the level's game state and fills Hooks: the economy entry points,
// the board edits a passed gateway needs and the HUD's openers. An empty hook does nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ZarnPlugin {
struct BigNum;
struct Item;
}  // namespace ZarnPlugin

namespace Tolvar {

class Building;
class GameState;
class Grid;
class GridObject;
class Mine;
class NonUnit;
class Obstacle;

struct FBuildingHooks {
    // GameMode.BigNumDelta: the amount goes to the level's store and the change is announced.
    std::function<void(const ZarnPlugin::BigNum& BN)> BigNumDelta;
    // GameMode.ItemDelta: routes one granted item.
    std::function<void(const ZarnPlugin::Item& AddMe)> ItemDelta;
    // GameMode.OnPickUp: an item picked up at a world position.
    std::function<void(const ZarnPlugin::Item& AddMe, engine::Vector3 PickupPosition)> OnPickUp;
    // GameMode.AreAllMinesActivated. Unset: judged over this controller's own mines.
    std::function<bool(const Building* UpToBuilding)> AreAllMinesActivated;
    // ObstacleController.OnNewObstacle, for the covering obstacle of a LOCKED building.
    std::function<void(Obstacle& O)> OnNewObstacle;

    // The board manager's edits (Environment.RemoveObjFromGrid, PlaceObjOnGrid, UpdateYLimit).
    std::function<bool(GridObject& GObject)> RemoveObjFromGrid;
    std::function<bool(GridObject& GObject, engine::Vector2Int NewGridPos)> PlaceObjOnGrid;
    // The level's grid, read to see where a moved object may go.
    std::function<const Grid*()> Grid2D;
    std::function<void()> UpdateYLimit;

    // The HUD's openers (UILevel).
    std::function<void(Mine& M)> OpenUpgradeMinePanel;
    std::function<void(const std::string& BoxUID, const std::string& InfoTextSID)> ShowBoxInfoPanel;
    std::function<void()> ShowActivateAllMinesPanel;
    std::function<void()> ShowNextMinePanel;
};

class BuildingController : public engine::Component {
public:
    std::optional<std::vector<engine::Ref<Building>>> AllBuildings;  // made at the first registration
    // The level's game state: its soft currency pays level-ups, its coefficients scale buildings.
    std::shared_ptr<GameState> GState;
    FBuildingHooks Hooks;

    void OnNewBuilding(Building* B);
    void BeginPlay();
    void EndPlay();
    void UpdateBuilding(Building* B);
    // Whole cycles of the automated producing buildings over that many seconds; none when there
    // is nothing to count. The buildings' own processes do not move.
    [[nodiscard]] std::optional<ZarnPlugin::BigNum> GetProfitForSeconds(float OfflineSeconds) const;
    [[nodiscard]] engine::Vector2Int GetForgeGridPos() const;
    // The anchor rows of the gateways not yet passed (READY_TO_CLAIM), for the board's row limit.
    [[nodiscard]] std::vector<int> GetUnpassedGatewayRows() const;
    [[nodiscard]] float GetForgeYPos() const;
    void OnLevelCompleteAnimation();
    void OnBuildingObstacleRemove(Building* B);

    // GameMode.EventOnCoefUpdate, forwarded to every building.
    void GameMode_EventOnCoefUpdate(const std::string& UID, float NewValue);
    // What the hook of the same name answers when it is unset: no MINE of this controller (up to
    // the height of UpToBuilding, when given) is LOCKED or UNLOCKED.
    [[nodiscard]] bool AreAllMinesActivated(const Building* UpToBuilding) const;

    void OnDestroy() override;

private:
    void B_EventOnProcessFinished(NonUnit* Obj, std::shared_ptr<ZarnPlugin::BigNum> GeneratedBigNum);
    void UnsubscribeFromBuildings();
    [[nodiscard]] const GridObject* FindForge() const;
};

}  // namespace Tolvar
