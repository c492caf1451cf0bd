#pragma once
// GameMode: the manager of one level in play, the root of the "Main" scene. It finds its
// parts, decides between resuming the saved level and starting it anew, starts the parts in a
// fixed order once the board is loaded, pays what is due when play begins, saves on loss of
// focus and runs the chain that completes the level and leaves it. Every gain of the player
// passes through its economy operations, and it re-raises the board's and the stores' changes.
//
// Parts are reached through their interfaces (game_mode_parts.h) and skipped while absent.
// Without a game instance the level of LevelIndex is played and the scene reloads itself at
// the end.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/event.h"
#include "engine/routine/routine.h"
#include "framework/core/a_manager.h"
#include "framework/items/item.h"
#include "framework/items/item_store.h"
#include "framework/numbers/mpz_fwd.h"
#include "game/board/level_records.h"
#include "game/core/game_mode_parts.h"

namespace engine {
class Transform;
}

namespace ZarnPlugin {
struct BigNum;
struct ItemWithPrice;
}

namespace Tolvar {

class Building;
class BuildingController;
class CamerasControl;
class Environment;
class GameState;
class Obstacle;
class ObstacleController;
class SlotMachine;
class Unit;
class UnitController;

class GameMode final : public ZarnPlugin::AManager<GameMode> {
public:
    // (Current, Delta): the credited number; the delta is none (null) for the game mode's own credits.
    using OnBigNumChange = engine::Event<const ZarnPlugin::BigNum&, const ZarnPlugin::BigNum*>;
    using OnGachaMultiBoxOpen = engine::Event<const std::string&, const std::vector<ZarnPlugin::Item>&>;
    using OnCoefUpdate = engine::Event<const std::string&, float>;
    using OnObstacleRemove = engine::Event<Obstacle*>;
    using OnUnitChange = engine::Event<Unit*>;  // as the unit controller raises it

    // Boxes inside boxes open this deep at most.
    static constexpr int MaxLootBoxDepth = 8;
    static constexpr float MiningSoundPeriod = 3;

    OnUnitChange EventOnUnitAdd;
    OnUnitChange EventOnUnitRemove;
    OnUnitChange EventOnUnitUpdate;
    OnObstacleRemove EventOnObstacleRemove;
    ZarnPlugin::ItemStore::OnItemChanged EventItemChange;
    OnBigNumChange EventOnBigNumChange;
    OnGachaMultiBoxOpen EventOnGachaBoxOpen;
    OnCoefUpdate EventOnCoefUpdate;

    std::shared_ptr<GameState> GState;
    engine::Ref<Environment> Env;
    engine::Ref<UnitController> UController;
    engine::Ref<IBombController> BombController;
    engine::Ref<ObstacleController> OController;
    engine::Ref<BuildingController> BController;
    engine::Ref<ICardsController> CController;
    engine::Ref<IBoostController> BSTController;
    engine::Ref<IBonusSpawner> Bonuses;
    engine::Ref<IGacha> GACHA;
    std::shared_ptr<SlotMachine> SMData;  // made at BeginPlay from the slot machine configuration
    engine::Ref<IUserSlotMachine> UserSM;
    engine::Ref<IUILevel> UI;
    engine::Ref<Tolvar::CamerasControl> CamerasControl;  // set in the scene data
    engine::Ref<IUserBoxTimer> UserBoxTimer;                 // set in the scene data; may be absent
    std::int32_t LevelIndex = 1;                         // played when no game instance exists

    // ---- Life cycle ----
    void Start() override;  // NewGame
    void NewGame();
    void InitCompRefs();
    [[nodiscard]] std::int32_t GetCurrentLevelIndex() const;
    // The saved map to resume, or null for a new level; GState is set either way.
    std::shared_ptr<FLevelEnvironmentSave> InitGameState();
    void Env_EventOnEnvLoaded(Environment* LoadedEnv, const std::vector<FUnitOnObstacle>* UnitsOnObstacle);
    void BeginPlay();
    void PostBeginPlay(const std::vector<FUnitOnObstacle>* UnitsOnObstacles);
    void CalculateOfflineProfit();
    void OnApplicationFocus(bool hasFocus) override;
    void SaveGame();
    bool SaveMap();
    void SaveGameState();
    void SetCameraFinalAnimation();
    void CollectCompletionReward();
    void LevelComplete();
    void EndPlay();
    void ToggleSubscriptionToEvents(bool bSubs);
    void OnDestroy() override;

    // ---- Economy ----
    void ItemDelta(const ZarnPlugin::Item& AddMe);
    void OnPickUp(const ZarnPlugin::Item& AddMe, engine::Vector3 PickupPosition);
    void OnPickUp(const ZarnPlugin::BigNum& AddMe, engine::Vector3 PickupPosition);
    void ShowAddAmountVFX(const ZarnPlugin::Item& I, engine::Vector3 PickupPosition);
    void ShowAddAmountVFX(const ZarnPlugin::BigNum& BN, engine::Vector3 PickupPosition);
    void BigNumDelta(const ZarnPlugin::BigNum& BN);
    void OpenMultiBox(const std::string& UID);
    void SkipTime(std::int32_t Seconds);
    void AddBoostAllMining();
    bool BuyItem(const ZarnPlugin::ItemWithPrice& IWP);
    // Either argument may be null; a soft profit wins over the item.
    void GiveGiftReward(const ZarnPlugin::Item* GiftItem, const ZarnPlugin::BigNum* SoftProfit,
                        engine::Vector3 Position);
    // A slot-machine outcome (anything with its Reward list) shown at SlotsPosition.
    template <class SpinResult>
    void OnSpinComplete(const SpinResult& Data, const engine::Transform* SlotsPosition) {
        OnSpinReward(Data.Reward, SlotsPosition);
    }
    void OnSpinReward(const std::vector<ZarnPlugin::Item>& Reward, const engine::Transform* SlotsPosition);
    [[nodiscard]] static mpz_class GetSoft();
    [[nodiscard]] std::shared_ptr<SlotMachine> GetSlotMachine() const;
    // Only the mines up to the building's height when one is given.
    [[nodiscard]] bool AreAllMinesActivated(const Building* UpToBuilding = nullptr) const;
    void UpdateCoef(const std::string& UID, float NewValue);

    void UController_EventOnUnitAdd(Unit* U);
    void UController_EventOnUnitRemove(Unit* U);
    void UController_EventOnUnitUpdate(Unit* U);
    void OController_EventOnObstacleRemove(Obstacle* O);
    void Items_EventOnItemChanged(const std::shared_ptr<ZarnPlugin::Item>& Current, std::int32_t Delta, bool bInstant);

private:
    [[nodiscard]] IGameInstance* FindGameInstance() const;
    // Hands every part what it needs of the others before the board loads.
    void ConnectParts();
    void ToggleCameraSubscription(bool bSubs);
    void ToggleObstacleForwarding(bool bSubs);
    void ToggleBuildingForwarding(bool bSubs);
    void ShowHUD(bool bShow);
    // The final camera flight: the units and buildings play their level-complete looks.
    void Cameras_EventOnLevelCompleteAnimation();
    void UpdateUnitsAmount();
    void GrantInitialGoods();
    void PutUnitsBackToWork(const std::vector<FUnitOnObstacle>& Pairs);
    engine::Routine MiningSoundLoop();
    [[nodiscard]] bool IsMiningNow() const;
    void Credit(const ZarnPlugin::BigNum& BN);

    engine::ScopedConnections PartEvents;  // the units', obstacles' and items' changes we re-raise
    engine::ScopedConnections ObstacleForwarding;
    engine::ScopedConnection BuildingForwarding;
    engine::ScopedConnections CameraEvents;
    engine::ScopedConnection EnvLoading;  // until its loaded event
    engine::Coroutine MiningSound;
    int BoxDepth = 0;
    int BoxPanelsOpened = 0;  // loot boxes opened while someone listens (the HUD's panel)
    bool bCompletionStepDone = false;
    bool bRewardCollected = false;
    bool bLevelCompleted = false;
    bool bEndPlayDone = false;
};

}  // namespace Tolvar
