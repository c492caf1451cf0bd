#pragma once
// A game mode with recording parts: every part writes what the game mode asked of it into one
// list, in order, so a test reads the order of a whole start or teardown at once. The parts
// whose classes exist (the obstacle controller, the board manager) are the real ones.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/items/item.h"
#include "framework/numbers/big_num.h"
#include "game/board/big_num_generator.h"
#include "game/board/building.h"
#include "game/board/building_controller.h"
#include "game/board/environment.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle_controller.h"
#include "game/board/unit_controller.h"
#include "engine/time/clock.h"
#include "game/core/configs.h"
#include "game/core/f_user.h"
#include "game/core/game_mode.h"
#include "game/core/game_mode_parts.h"
#include "game/core/game_state.h"
#include "game/core/general_config_so.h"
#include "support/engine_fixture.h"

namespace gamemodetest {

using Calls = std::vector<std::string>;

struct Recorder {
    Calls* Log = nullptr;
    std::function<void(const std::string&)> Probe;  // runs at every note, to look at the game mode then
    void Note(const std::string& call) const {
        if (Log) Log->push_back(call);
        if (Probe) Probe(call);
    }
};

// A building standing in for the authored ones: it records its start and keeps whatever state a
// test gives it.
struct StandInBuilding final : Tolvar::Building, Recorder {
    EType Kind = EType::MINE;
    [[nodiscard]] EType Type() const override { return Kind; }
    void BeginPlay() override { Note("building.BeginPlay"); }
};

struct Bombs final : engine::Component, Tolvar::IBombController, Recorder {
    void BeginPlay() override { Note("bombs.BeginPlay"); }
    void EndPlay() override { Note("bombs.EndPlay"); }
    void SpawnNewBombInternal(std::int32_t Lvl, engine::Vector3 Pos) override {
        Note("bombs.SpawnNewBombInternal " + std::to_string(Lvl) + " at " + std::to_string(static_cast<int>(Pos.x)) +
             "," + std::to_string(static_cast<int>(Pos.y)));
    }
};

struct Cards final : engine::Component, Tolvar::ICardsController, Recorder {
    void BeginPlay() override { Note("cards.BeginPlay"); }
};

struct Boosts final : engine::Component, Tolvar::IBoostController, Recorder {
    void BeginPlay() override { Note("boosts.BeginPlay"); }
    void EndPlay() override { Note("boosts.EndPlay"); }
    void Save() override { Note("boosts.Save"); }
    void AddBoost(const ZarnPlugin::Item& Boost) override {
        Note("boosts.AddBoost " + Boost.UID + " " + std::to_string(Boost.Amount));
    }
};

struct Bonuses final : engine::Component, Tolvar::IBonusSpawner, Recorder {
    void BeginPlay() override { Note("bonuses.BeginPlay"); }
    void EndPlay() override { Note("bonuses.EndPlay"); }
    void GiftCalculations() override { Note("bonuses.GiftCalculations"); }
    void OnLevelComplete() override { Note("bonuses.OnLevelComplete"); }
    void GetGift(std::optional<ZarnPlugin::Item>&, std::optional<ZarnPlugin::BigNum>&) override {
        Note("bonuses.GetGift");
    }
};

struct Gacha final : engine::Component, Tolvar::IGacha, Recorder {
    std::map<std::string, std::vector<ZarnPlugin::Item>> Boxes;  // multi-box id -> what it gives

    void Init(const ZarnPlugin::GachaConfigSO* /*GConfig*/) override { Note("gacha.Init"); }
    std::vector<ZarnPlugin::Item> OpenMultiBox(const std::string& UID) override {
        Note("gacha.OpenMultiBox " + UID);
        const auto found = Boxes.find(UID);
        return found == Boxes.end() ? std::vector<ZarnPlugin::Item>{} : found->second;
    }
};

struct UserSM final : engine::Component, Tolvar::IUserSlotMachine, Recorder {
    void Init() override { Note("userSM.Init"); }
};

struct HUD final : engine::Component, Tolvar::IUILevel, Recorder {
    void BeginPlay() override { Note("ui.BeginPlay"); }
    void ShowWelcomeScreen(const ZarnPlugin::BigNum& Profit, std::int32_t Sec) override {
        Note("ui.ShowWelcomeScreen " + Profit.Amount.get_str() + " " + std::to_string(Sec));
    }
    void ShowTimeSkipPanel(const ZarnPlugin::BigNum& Profit, std::int32_t Seconds) override {
        Note("ui.ShowTimeSkipPanel " + Profit.Amount.get_str() + " " + std::to_string(Seconds));
    }
    void ShowNewCardPanel(const ZarnPlugin::Item& Card) override { Note("ui.ShowNewCardPanel " + Card.UID); }
    void SetResVFXForItem(engine::Vector3, const ZarnPlugin::Item& I, float Scale) override {
        Note("ui.SetResVFXForItem " + I.UID + " x" + std::to_string(static_cast<int>(Scale)));
    }
    void SetResVFXForBigNum(engine::Vector3) override { Note("ui.SetResVFXForBigNum"); }
    void ShowAddAmountVFX(const ZarnPlugin::Item& I, engine::Vector3) override { Note("ui.ShowAddAmountVFX " + I.UID); }
    void ShowAdGiftPanel(const ZarnPlugin::Item* I, const ZarnPlugin::BigNum*, engine::Vector3) override {
        Note(std::string("ui.ShowAdGiftPanel ") + (I ? I->UID : "SOFT"));
    }
};

struct BoxTimer final : engine::Component, Tolvar::IUserBoxTimer, Recorder {
    void Init() override { Note("boxTimer.Init"); }
};

// The persistent game instance, doing its documented share of the level's end.
struct Instance final : engine::Component, Tolvar::IGameInstance, Recorder {
    std::shared_ptr<Tolvar::FUser> User = Tolvar::FUser::New();

    [[nodiscard]] std::shared_ptr<Tolvar::FUser> GetUserData() const override { return User; }
    void GameMode_Ready(Tolvar::GameMode*) override { Note("gi.GameMode_Ready"); }
    void GameMode_LevelComplete(Tolvar::GameMode* GM) override {
        Note("gi.GameMode_LevelComplete");
        if (GM && GM->GState) User->Items = GM->GState->Items;
        User->CurrentLevelIndex += 1;
    }
    void GameMode_EndPlay(Tolvar::GameMode*) override { Note("gi.GameMode_EndPlay"); }
};

struct Sound final : engine::Component, Tolvar::IAudio, Recorder {
    bool PlaySound(const std::string& ID, std::int32_t Index) override {
        Note("audio.PlaySound " + ID + " " + std::to_string(Index));
        return true;
    }
};

struct Overlay final : engine::Component, Tolvar::IUILoaderBetween, Recorder {
    std::function<void()> PendingShow;
    void Show(std::function<void()> OnFinish) override {
        Note("overlay.Show");
        PendingShow = std::move(OnFinish);
    }
    void Hide(std::function<void()>) override { Note("overlay.Hide"); }
};

// A game mode under a root, with whichever parts a test asks for as its children.
class GameModeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = engine::GameObject::Create("GameMode");
        gm = root->AddComponent<Tolvar::GameMode>();
    }

    template <class T>
    T* Part(const std::string& name) {
        auto* part = engine::GameObject::Create(name, root)->AddComponent<T>();
        part->Log = &calls;
        return part;
    }
    template <class T>
    T* RealPart(const std::string& name) {
        return engine::GameObject::Create(name, root)->template AddComponent<T>();
    }
    // The persistent game instance, outside the level's tree.
    Instance* MakeGameInstance() {
        auto* gi = engine::GameObject::Create("GameInstance")->AddComponent<Instance>();
        engine::DontDestroyOnLoad(&gi->gameObject());
        gi->Log = &calls;
        return gi;
    }
    // Every part the game mode looks up: the real ones where their classes exist, else recording.
    void AllParts() {
        units = RealPart<Tolvar::UnitController>("UnitController");
        bonuses = Part<Bonuses>("Bonuses");
        bombs = Part<Bombs>("Bombs");
        obstacles = RealPart<Tolvar::ObstacleController>("ObstacleController");
        buildings = RealPart<Tolvar::BuildingController>("BuildingController");
        cards = Part<Cards>("Cards");
        boosts = Part<Boosts>("Boosts");
        gacha = Part<Gacha>("Gacha");
        userSM = Part<UserSM>("UserSM");
        hud = Part<HUD>("UI");
        boxTimer = Part<BoxTimer>("BoxTimer");
        gm->UserBoxTimer = boxTimer;
    }
    // A building registered with the building controller, at a height, in a state, its process a
    // cycle of CycleSeconds worth CycleProfit soft.
    StandInBuilding* AddBuilding(Tolvar::EBuildingState State, bool bAutomated = false, int CycleProfit = 0,
                                 float CycleSeconds = 1, float Height = 0,
                                 Tolvar::Building::EType Kind = Tolvar::Building::EType::MINE) {
        auto* go = engine::GameObject::Create("Building");
        go->transform().SetPosition({0, Height, 0});
        auto* process = go->AddComponent<Tolvar::BigNumGenerator>();
        process->Duration = CycleSeconds;
        process->CurrentGenerationValue = std::make_shared<ZarnPlugin::BigNum>(ZarnPlugin::BigNum{"SOFT", CycleProfit});
        go->AddComponent<Tolvar::GridObject>();
        auto* building = go->AddComponent<StandInBuilding>();
        building->Kind = Kind;
        building->CurrentState = State;
        building->bAutomated = bAutomated;
        building->Log = &calls;
        if (buildings) buildings->OnNewBuilding(building);
        return building;
    }
    // What the level's start does before the board is loaded, without loading it.
    void StartWithoutBoard() {
        Frame();  // the game mode's first run: its parts looked up, its state made
        gm->BeginPlay();
    }

    engine::GameObject* root = nullptr;
    Tolvar::GameMode* gm = nullptr;
    Calls calls;
    Tolvar::UnitController* units = nullptr;
    Bonuses* bonuses = nullptr;
    Bombs* bombs = nullptr;
    Tolvar::ObstacleController* obstacles = nullptr;
    Tolvar::BuildingController* buildings = nullptr;
    Cards* cards = nullptr;
    Boosts* boosts = nullptr;
    Gacha* gacha = nullptr;
    UserSM* userSM = nullptr;
    HUD* hud = nullptr;
    BoxTimer* boxTimer = nullptr;
};

// The same with the general settings and a board manager that loads nothing.
class GameModeBoardTest : public GameModeTest {
protected:
    void SetUp() override {
        GameModeTest::SetUp();
        auto general = std::make_shared<Tolvar::GeneralConfigSO>();
        general->MaxOfflineSecondsProfit = 86400;
        Tolvar::Configs::I().General = general;
    }
    // The board manager, added once the level has looked up its parts so it loads nothing.
    Tolvar::Environment* Board() {
        auto* env = engine::GameObject::Create("Environment", root)->AddComponent<Tolvar::Environment>();
        env->LData = std::make_shared<Tolvar::FLevelEnvironment>();
        env->LastSaveTime = engine::Clock::Current().UtcNow();
        gm->Env = env;
        return env;
    }
};

}  // namespace gamemodetest
