#pragma once
// Building: the common base of the forge, mines, gateways and the level gate. It holds the
// building's state, its level record from the building configuration, its automation flag and
// card requirement, drives its timed process and tells its widget about every change.
//
// A locked building shares its process with the covering obstacle on the same object; while it
// is LOCKED every completion of that process is the obstacle's (see NonUnit).

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/event.h"
#include "framework/numbers/mpz_fwd.h"
#include "game/board/building_state.h"
#include "game/board/non_unit.h"
#include "game/core/building_data.h"

namespace Tolvar {

class BuildingController;
struct FBuildingHooks;
class GameState;
class IBuildingWidget;
class Obstacle;

class Building : public NonUnit {
public:
    using EState = EBuildingState;
    // Gateways report LEVEL_GATE too.
    enum class EType : int { NONE = 0, FORGE = 1, MINE = 2, LEVEL_GATE = 3, TBA = 4 };
    using OnStateChange = engine::Event<Building*>;

    OnStateChange EventOnBuildingUpdate;  // every state, level or value change
    int BuildingIndex = -1;               // mines 1, 2, …; part of the configuration id
    EState PrevState = EState::NONE;
    EState CurrentState = EState::NONE;
    std::optional<FBuilding> Data = FBuilding{};  // none after a failed refresh
    engine::Ref<IBuildingWidget> UI;
    bool bAutomated = false;
    std::string CardRequirements;  // "RARITY,level" of the card that automates a mine
    // The level's building controller, set when it registers the building.
    engine::Ref<BuildingController> BController;

    [[nodiscard]] GridObject::EType MyType() const override { return GridObject::EType::BUILDING; }
    [[nodiscard]] virtual EType Type() const { return EType::NONE; }

    void BeginPlay() override;
    virtual bool UpdateLevel(int Delta);
    virtual bool SwitchState(EState NewState);
    [[nodiscard]] virtual std::optional<FBuilding> RefreshData();
    void BNGen_EventOnBigNumGenerated(BigNumGenerator* Generator, std::shared_ptr<ZarnPlugin::BigNum> Num) override;

    void UpdateBNGen();
    void RefreshBuilding() { UpdateBNGen(); }
    // Product of the listed coefficients whose ids start with StarWith; 1 without a list.
    [[nodiscard]] float GetCoef(std::string_view StarWith) const;
    void ProduceElixir();

    // The configuration id: the type's name, then "_" and the index when it is 0 or more.
    [[nodiscard]] std::string GetConfigUID() const;
    // The covering obstacle on this object, while it is still attached.
    [[nodiscard]] Obstacle* GetCoveringObstacle() const;
    // The level's game state, through the controller; null outside a level.
    [[nodiscard]] GameState* GetGameState() const;
    // The player's soft currency in the level's store; 0 without one.
    [[nodiscard]] mpz_class GetSoft() const;
    // The controller's hooks into the game mode, board and HUD; null before registration.
    [[nodiscard]] const FBuildingHooks* GetHooks() const;

    static const char* GetTypeName(EType Type);
    static std::string GetStateName(EState State);

protected:
    virtual void OnStateSwitched() {}
    void OnAwakeInit() override;
    void OnMyCoefUpdate(const std::string& uid, float NewValue) override;
    [[nodiscard]] bool OwnsProcessCompletion() const override { return CurrentState != EState::LOCKED; }

    // The completion of a finished cycle: ready to claim, the amount handed out, and the next
    // cycle when automated. Mines run it at collection instead.
    void CompleteProduction(BigNumGenerator* Generator, std::shared_ptr<ZarnPlugin::BigNum> Num);
    // Leaving LOCKED: the covering obstacle goes (disabled, then destroyed) and the process
    // runs at its own speed again.
    void RemoveCoveringObstacle();
    void RaiseBuildingUpdate();
};

namespace ExtensionMethods {
// The bulk upgrade offer for the building's id and level against the player's soft currency;
// none for a missing building or one outside a level.
[[nodiscard]] std::optional<UpgradeCost> GetUpCost(const Building* B);
}  // namespace ExtensionMethods

}  // namespace Tolvar
