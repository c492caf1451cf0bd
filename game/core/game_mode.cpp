// GameMode: the life of a level — finding the parts, the resume rule, the start of play in its
// fixed order, the start payments, focus and saving, the completion chain and the teardown.

#include "game/core/game_mode.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/clock.h"
#include "framework/persistence/persistence.h"
#include "game/board/bomb_controller.h"
#include "game/board/building.h"
#include "game/board/building_board_hooks.h"
#include "game/board/building_controller.h"
#include "game/board/cameras_control.h"
#include "game/board/environment.h"
#include "game/board/environment_saving.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/level_record_texts.h"
#include "game/board/obstacle.h"
#include "game/board/obstacle_controller.h"
#include "game/board/obstacle_worker.h"
#include "game/board/pickup.h"
#include "game/board/pickup_board_hooks.h"
#include "game/board/unit.h"
#include "game/board/unit_board_hooks.h"
#include "game/board/unit_controller.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/extension_methods.h"
#include "game/core/f_user.h"
#include "game/core/game_state.h"
#include "game/core/general_config_so.h"
#include "game/progression/slot_machine.h"

namespace Tolvar {

using ZarnPlugin::Item;
using ZarnPlugin::Persistence;
namespace SaveKeys = Constants::SaveKeys;

namespace {

template <class T, class Field>
void FindPart(const engine::GameObject& root, Field& field, const char* missing, const engine::Object* context) {
    T* found = root.GetComponentInChildren<T>();
    field = found;
    if (!found && missing) engine::Debug::LogError(missing, context);
}

const GeneralConfigSO& General() { return Configs::GeneralOrDefaults(); }

std::string Scrambled(const char* key) { return std::string(key) + "_cr"; }

}  // namespace

// ---- Start of the level ----

void GameMode::Start() { NewGame(); }

void GameMode::NewGame() {
    InitCompRefs();
    ToggleCameraSubscription(true);
    EnvLoading.Disconnect();
    if (Env) EnvLoading = Env->EventOnEnvLoaded.Add<&GameMode::Env_EventOnEnvLoaded>(this);
    const std::int32_t index = GetCurrentLevelIndex();
    std::shared_ptr<FLevelEnvironmentSave> save = InitGameState();
    ConnectParts();
    if (Env) Env->Load(index, std::move(save));
}

void GameMode::InitCompRefs() {
    const engine::GameObject& root = gameObject();
    FindPart<Environment>(root, Env, "Unable to find Environment Component!", this);
    FindPart<UnitController>(root, UController, "Unable to find UnitController Component!", this);
    FindPart<IBonusSpawner>(root, Bonuses, "Unable to find BonusSpawner Component!", this);
    FindPart<IBombController>(root, BombController, "Unable to find BombController Component!", this);
    FindPart<ObstacleController>(root, OController, "Unable to find ObstacleController Component!", this);
    FindPart<BuildingController>(root, BController, "Unable to find BuildingController Component!", this);
    FindPart<ICardsController>(root, CController, "Unable to find CardsController Component!", this);
    FindPart<IBoostController>(root, BSTController, "Unable to find BoostController Component!", this);
    FindPart<IGacha>(root, GACHA, "Unable to find Gacha Component!", this);
    FindPart<IUserSlotMachine>(root, UserSM, "Unable to find UserSlotMachine Component!", this);
    // A level plays on without a HUD (a board built without its interface), so no error for it.
    FindPart<IUILevel>(root, UI, nullptr, this);
}

IGameInstance* GameMode::FindGameInstance() const { return engine::FindObjectOfType<IGameInstance>(true); }

std::int32_t GameMode::GetCurrentLevelIndex() const {
    if (IGameInstance* gi = FindGameInstance())
        if (const auto user = gi->GetUserData()) return user->CurrentLevelIndex;
    return LevelIndex;
}

std::shared_ptr<FLevelEnvironmentSave> GameMode::InitGameState() {
    auto state = Persistence::GetEncrypted<std::shared_ptr<GameState>>(SaveKeys::GameState);
    auto map = Persistence::GetEncrypted<std::shared_ptr<FLevelEnvironmentSave>>(SaveKeys::Map);
    const std::int32_t current = GetCurrentLevelIndex();
    if (ExtensionMethods::IsValid(state) && IsValid(map) && map->Index == current && map->Index == state->LevelIndex) {
        GState = std::move(state);
        // The record was written while running; until BeginPlay says so again the board is still
        // loading, and a save now would put the half-built board over the good one.
        GState->bRunnnig = false;
        return map;
    }
    // Records of another level or incomplete ones are left; the next save overwrites them, so they
    // are named, and the whole store is copied aside before that save.
    std::vector<std::string> dropped;
    const auto why = [&](const char* key, bool read, bool whole, std::int32_t index) -> std::string {
        if (!read) return Persistence::IsUnreadable(key) ? "unreadable" : "empty";
        if (!whole) return "incomplete";
        return index != current ? fmt::format("level {}, the player is at {}", index, current) : std::string();
    };
    if (Persistence::HasRecord(SaveKeys::GameState))
        dropped.push_back(fmt::format("{} ({})", SaveKeys::GameState,
                                      why(SaveKeys::GameState, state != nullptr, ExtensionMethods::IsValid(state),
                                          state ? state->LevelIndex : 0)));
    if (Persistence::HasRecord(SaveKeys::Map))
        dropped.push_back(fmt::format("{} ({})", SaveKeys::Map,
                                      why(SaveKeys::Map, map != nullptr, IsValid(map), map ? map->Index : 0)));
    for (std::string& d : dropped)
        if (d.ends_with(" ()")) d.resize(d.size() - 3);  // fine on its own; its partner is not
    if (!dropped.empty()) {
        std::string names;
        for (const std::string& d : dropped) names += (names.empty() ? "" : ", ") + d;
        engine::Debug::LogWarning("Saved level records not used, the level starts afresh: " + names, this);
        Persistence::KeepCopyBeforeOverwriting();
    }
    GState = std::make_shared<GameState>();
    GState->New(current);
    if (IGameInstance* gi = FindGameInstance())
        if (const auto user = gi->GetUserData(); user && user->Items) GState->Items = user->Items;
    return nullptr;
}

void GameMode::ConnectParts() {
    // The parts register the board's objects while it loads, so they get the state first.
    if (OController) OController->GState = GState;
    if (UController) {
        UController->GState = GState;
        UController->ObstacleRemoveEvent = &EventOnObstacleRemove;
        UController->ObstacleRemoveEventOwner = this;
    }
    if (BController) {
        BController->GState = GState;
        FBuildingHooks& hooks = BController->Hooks;
        const engine::Ref<GameMode> self(this);
        hooks.BigNumDelta = [self](const ZarnPlugin::BigNum& BN) {
            if (self) self->BigNumDelta(BN);
        };
        hooks.ItemDelta = [self](const Item& AddMe) {
            if (self) self->ItemDelta(AddMe);
        };
        hooks.OnPickUp = [self](const Item& AddMe, engine::Vector3 Position) {
            if (self) self->OnPickUp(AddMe, Position);
        };
        hooks.AreAllMinesActivated = [self](const Building* UpTo) { return !self || self->AreAllMinesActivated(UpTo); };
        // The HUD's openers (OpenUpgradeMinePanel, ShowBoxInfoPanel, ShowActivateAllMinesPanel,
        // ShowNextMinePanel) and the unit controller's ShowErrorToast are the HUD's to fill.
    }
    if (BController && OController) ConnectBuildingsAndObstacles(*BController, *OController);
    if (UController && BController) ConnectUnitsAndBuildings(*UController, *BController);
    if (!Env) return;
    if (UController) ConnectUnitsAndBoard(*UController, *Env);
    if (BController) ConnectBuildingsAndBoard(*BController, *Env);
    FEnvironmentHooks& hooks = Env->Hooks;
    if (OController) {
        hooks.OnNewObstacle = [controller = OController](Obstacle& O) {
            if (ObstacleController* c = controller.Get()) c->OnNewObstacle(&O);
        };
    }
    hooks.ObstacleRemoveEvent = &EventOnObstacleRemove;
    hooks.ObstacleRemoveEventOwner = this;
    // A cleared obstacle's reward takes its cell on the board and begins there.
    hooks.OnRewardPickupPlaced = [](engine::GameObject& Reward, Obstacle& From) {
        if (auto* pickup = Reward.GetComponent<Pickup>()) pickup->BeginPlay(&From.gameObject());
    };
    if (OController) {
        OController->PlaceRewardPickup = [env = Env](engine::GameObject& Reward, Obstacle& From) {
            return env && env->PlaceRewardPickup(Reward, From);
        };
    }
    ConnectPickupsAndBoard(*Env);
    if (auto* bombs = dynamic_cast<Tolvar::BombController*>(BombController.Get())) ConnectBombsAndBoard(*bombs, *Env);
}

void GameMode::Env_EventOnEnvLoaded(Environment* /*LoadedEnv*/, const std::vector<FUnitOnObstacle>* UnitsOnObstacle) {
    EnvLoading.Disconnect();
    BeginPlay();
    PostBeginPlay(UnitsOnObstacle);
    if (Env) Env->UpdateYLimit();
    if (auto* overlay = engine::FindObjectOfType<IUILoaderBetween>(true)) overlay->Hide(nullptr);
}

// ---- Start of play ----

void GameMode::BeginPlay() {
    if (!GState) InitGameState();
    const bool bLoaded = Env && Env->LData;
    GState->BeginPlay(bLoaded ? Env->LData->Index : GState->LevelIndex);
    if (CController) CController->BeginPlay();
    if (OController) {
        OController->GState = GState;
        OController->BeginPlay();
        ToggleObstacleForwarding(true);
    }
    if (BController) {
        BController->GState = GState;
        BController->BeginPlay();
        ToggleBuildingForwarding(true);
    }
    if (UController) {
        UController->GState = GState;
        UController->BeginPlay();
    }
    UpdateUnitsAmount();  // a resumed count may not match the board any more
    if (BombController) BombController->BeginPlay();
    if (BSTController) BSTController->BeginPlay();
    if (Bonuses) Bonuses->BeginPlay();
    if (GACHA) GACHA->Init(Configs::Exist() ? Configs::I().GachaData.get() : nullptr);
    ToggleSubscriptionToEvents(true);
    SMData = std::make_shared<SlotMachine>(Configs::Exist() ? Configs::I().SlotMachineConfig.get() : nullptr);
    if (UserSM) UserSM->Init();
    if (UI) UI->BeginPlay();
    if (UserBoxTimer) UserBoxTimer->Init();
    if (IGameInstance* gi = FindGameInstance()) gi->GameMode_Ready(this);
}

void GameMode::PostBeginPlay(const std::vector<FUnitOnObstacle>* UnitsOnObstacles) {
    if (!Env) {
        engine::Debug::LogError("Environment is null! O_o", this);
        return;
    }
    if (Env->SaveData) CalculateOfflineProfit();
    else GrantInitialGoods();
    if (UnitsOnObstacles) PutUnitsBackToWork(*UnitsOnObstacles);
    if (MiningSound.IsRunning()) StopCoroutine(MiningSound);
    MiningSound = StartCoroutine(MiningSoundLoop());
}

void GameMode::GrantInitialGoods() {
    const std::shared_ptr<FLevelEnvironment> level = Env ? Env->LData : nullptr;
    if (!level) return;
    if (level->InitialItems) {
        const std::vector<Item> items = *level->InitialItems;  // ItemDelta may reach code that edits the list
        for (const Item& item : items) ItemDelta(item);
    }
    if (const auto soft = ParseBigIntegerText(level->InitialSoftAmount)) {
        const ZarnPlugin::BigNum initial{Constants::ResUIDs::SOFT, *soft};
        Credit(initial);
    }
}

void GameMode::PutUnitsBackToWork(const std::vector<FUnitOnObstacle>& Pairs) {
    const Grid* grid = Env ? Env->Grid2D() : nullptr;
    for (const FUnitOnObstacle& pair : std::vector<FUnitOnObstacle>(Pairs)) {
        GridObject* unitObject = grid ? grid->GetGridObject(pair.UnitCell) : nullptr;
        GridObject* obstacleObject = grid ? grid->GetGridObject(pair.ObstacleCell) : nullptr;
        if (!unitObject || !obstacleObject) {
            engine::Debug::LogError("Something went wrong here!", this);
            continue;
        }
        if (auto* obstacle = obstacleObject->GetComponent<Obstacle>())
            obstacle->OnNewUnit(unitObject->GetComponent<IObstacleWorker>(), static_cast<float>(Env->OfflineSeconds()));
    }
}

bool GameMode::IsMiningNow() const {
    if (BController && BController->AllBuildings)
        for (const auto& B : *BController->AllBuildings)
            if (B && B->Type() == Building::EType::MINE && B->CurrentState == Building::EState::PRODUCTION) return true;
    return UController && UController->HasWorkingUnits();
}

engine::Routine GameMode::MiningSoundLoop() {
    // The sound manager outlives levels and exists before play begins: one search, not one per pass.
    const engine::Ref<IAudio> audio = engine::FindObjectOfType<IAudio>(true);
    for (;;) {
        if (!gameObject().activeInHierarchy()) co_return;
        if (GState && IsMiningNow())
            if (audio) audio->PlaySound("MiningLoop", -1);
        co_await engine::WaitForSeconds{MiningSoundPeriod};
    }
}

void GameMode::CalculateOfflineProfit() {
    if (!Env || !BController) return;
    const std::int32_t seconds = Env->OfflineSeconds();
    if (static_cast<double>(seconds) < General().MinOfflineSecondsProfit) return;
    const auto profit = BController->GetProfitForSeconds(static_cast<float>(seconds));
    if (!profit || profit->Amount == 0) return;
    Credit(*profit);
    if (UI) UI->ShowWelcomeScreen(*profit, seconds);
}

// ---- Focus and saving ----

void GameMode::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        if (Env) Env->LastSaveTime = engine::Clock::Current().UtcNow();
        if (!FindGameInstance()) SaveGame();
        return;
    }
    // Each absence is measured from its own loss of focus; before play starts or after the
    // level is complete there is nothing to pay into.
    if (!GState || !GState->bRunnnig) return;
    CalculateOfflineProfit();
    if (Bonuses && Bonuses.As<engine::Component>()->enabled()) Bonuses->GiftCalculations();
}

void GameMode::SaveGame() {
    if (!GState || !GState->bRunnnig) return;
    const engine::PrefsBatch batch;  // map, state and boosts: all of them or none
    if (!SaveMap()) return;
    Persistence::SaveEncrypted(SaveKeys::GameState, GState);
    if (BSTController) BSTController->Save();
}

bool GameMode::SaveMap() {
    if (!Env) return false;
    std::shared_ptr<FLevelEnvironmentSave> map = GetEnvObjectForSaving(*Env);
    if (!map) return false;
    if (Env->LData) map->GridSize = Env->LData->GridSize;
    if (map->Objects.empty()) {
        engine::Debug::LogError("BAd save file!", this);
        return false;
    }
    if (UController) {
        auto pairs = UController->GetUnitsOnObstaclesForSaveFile();
        map->UnitsOnObstacles = pairs ? std::move(*pairs) : std::vector<FUnitOnObstacle>{};
    }
    Persistence::SaveEncrypted(SaveKeys::Map, map);
    return true;
}

void GameMode::SaveGameState() { Persistence::SaveEncrypted(SaveKeys::GameState, GState); }

// ---- Completion ----

void GameMode::SetCameraFinalAnimation() {
    if (Tolvar::CamerasControl* cam = CamerasControl.Get()) {
        cam->OnAnimationComplete();  // pays through EventOnCollectCompletionReward, once
        return;
    }
    // No camera rig: the step's own part runs here, as once.
    if (bCompletionStepDone) return;
    bCompletionStepDone = true;
    CollectCompletionReward();
    ShowHUD(true);
}

void GameMode::CollectCompletionReward() {
    if (bRewardCollected) return;
    bRewardCollected = true;
    const std::vector<Item> rewards = Env && Env->LData ? Env->LData->CompletionReward : std::vector<Item>{};
    if (rewards.empty()) {
        LevelComplete();
        EndPlay();
        return;
    }
    const int panelsBefore = BoxPanelsOpened;
    for (const Item& reward : rewards) {
        ItemDelta(reward);
        if (reward.Type == Constants::ResUIDs::CARD && UI) UI->ShowNewCardPanel(reward);
    }
    LevelComplete();
    // The loot-box panel ends the level when it closes; with no panel open nothing else would.
    if (BoxPanelsOpened == panelsBefore) EndPlay();
}

void GameMode::LevelComplete() {
    if (bLevelCompleted) return;
    bLevelCompleted = true;
    if (GState) GState->EndPlay();
    // The next level's user record, this level's records gone, the boosts and the spawn times:
    // one transaction, so a crash leaves either the level to finish or the next one to start.
    const engine::PrefsBatch batch;
    if (IGameInstance* gi = FindGameInstance()) {
        gi->GameMode_LevelComplete(this);
        if (const auto user = gi->GetUserData()) user->Save();
    }
    engine::PlayerPrefs::DeleteKey(Scrambled(SaveKeys::Map));
    engine::PlayerPrefs::DeleteKey(Scrambled(SaveKeys::GameState));
    if (BSTController) BSTController->Save();
    if (Bonuses) Bonuses->OnLevelComplete();
}

void GameMode::EndPlay() {
    if (bEndPlayDone) return;
    bEndPlayDone = true;
    if (IGameInstance* gi = FindGameInstance()) {
        gi->GameMode_EndPlay(this);
        return;
    }
    auto* overlay = engine::FindObjectOfType<IUILoaderBetween>(true);
    if (!overlay) {
        engine::SceneManager::LoadScene(Constants::Scenes::MainGame);
        return;
    }
    overlay->Show([] { engine::SceneManager::LoadScene(Constants::Scenes::MainGame); });
}

void GameMode::ShowHUD(bool bShow) {
    if (engine::Component* hud = UI.As<engine::Component>()) hud->gameObject().SetActive(bShow);
}

// ---- Subscriptions ----

void GameMode::ToggleSubscriptionToEvents(bool bSubs) {
    if (!bSubs) {
        PartEvents.Disconnect();
        return;
    }
    if (!PartEvents.Empty()) return;
    if (UController) {
        PartEvents += UController->EventOnUnitAdd.Add<&GameMode::UController_EventOnUnitAdd>(this);
        PartEvents += UController->EventOnUnitRemove.Add<&GameMode::UController_EventOnUnitRemove>(this);
        PartEvents += UController->EventOnUnitUpdate.Add<&GameMode::UController_EventOnUnitUpdate>(this);
    }
    if (OController)
        PartEvents += OController->EventOnObstacleRemove.Add<&GameMode::OController_EventOnObstacleRemove>(this);
    // The item store outlives the level when it is the user's.
    if (GState && GState->Items)
        PartEvents += GState->Items->EventOnItemChanged.Add<&GameMode::Items_EventOnItemChanged>(this);
}

void GameMode::ToggleObstacleForwarding(bool bSubs) {
    ObstacleForwarding.Disconnect();
    if (!bSubs || !OController) return;
    // The obstacle controller hears the game mode's unit and coefficient events through here.
    const engine::Ref<ObstacleController> controller = OController;
    ObstacleForwarding += EventOnCoefUpdate.Add([controller](const std::string& UID, float NewValue) {
        if (ObstacleController* c = controller.Get()) c->GameMode_EventOnCoefUpdate(UID, NewValue);
    });
    ObstacleForwarding += EventOnUnitRemove.Add([controller](Unit* U) {
        if (ObstacleController* c = controller.Get()) c->GameMode_EventOnUnitRemove(U);
    });
    ObstacleForwarding += EventOnUnitUpdate.Add([controller](Unit* U) {
        if (ObstacleController* c = controller.Get()) c->GameMode_EventOnUnitUpdate(U);
    });
}

void GameMode::ToggleBuildingForwarding(bool bSubs) {
    BuildingForwarding.Disconnect();
    if (!bSubs || !BController) return;
    BuildingForwarding = EventOnCoefUpdate.Add([controller = BController](const std::string& UID, float NewValue) {
        if (BuildingController* c = controller.Get()) c->GameMode_EventOnCoefUpdate(UID, NewValue);
    });
}

void GameMode::ToggleCameraSubscription(bool bSubs) {
    CameraEvents.Disconnect();
    if (!bSubs || !CamerasControl) return;
    CameraEvents += CamerasControl->EventOnCollectCompletionReward.Add<&GameMode::CollectCompletionReward>(this);
    CameraEvents += CamerasControl->EventOnToggleUI.Add<&GameMode::ShowHUD>(this);
    CameraEvents += CamerasControl->EventOnLevelCompleteAnimation.Add<&GameMode::Cameras_EventOnLevelCompleteAnimation>(this);
}

void GameMode::Cameras_EventOnLevelCompleteAnimation() {
    if (UController) UController->OnLevelCompleteAnimation();
    if (BController) BController->OnLevelCompleteAnimation();
}

// ---- Destruction ----

void GameMode::OnDestroy() {
    // The parts are going with the scene: they are still reachable until the frame ends.
    if (IBombController* bombs = BombController.GetUnfreed()) bombs->EndPlay();
    if (UnitController* units = UController.GetUnfreed()) units->EndPlay();
    if (IBonusSpawner* bonuses = Bonuses.GetUnfreed()) bonuses->EndPlay();
    if (ObstacleController* obstacles = OController.GetUnfreed()) obstacles->EndPlay();
    ToggleObstacleForwarding(false);
    if (BuildingController* buildings = BController.GetUnfreed()) buildings->EndPlay();
    ToggleBuildingForwarding(false);
    if (IBoostController* boosts = BSTController.GetUnfreed()) boosts->EndPlay();
    ToggleSubscriptionToEvents(false);
    ToggleCameraSubscription(false);
    EnvLoading.Disconnect();
}

}  // namespace Tolvar
