/*
 * Drives a real game mode through its life: resuming or starting afresh, starting and stopping its
 * parts, paying for time away, and saving. Recording parts write into the shared list calls, while
 * their Probe callbacks sample the state of the silent real controllers at the moment of a note.
 * Parts have to exist before the first Frame(), which looks them up and makes the state; BeginPlay
 * follows, and Board() comes after that so that nothing is loaded. Level records travel through
 * the encrypted preferences as FGameState and FSaveMap, whose keys there end in _cr.
 */
#include "game/core/game_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/clock.h"
#include "framework/persistence/persistence.h"
#include "game/board/big_num_generator.h"
#include "game/board/drag_and_drop.h"
#include "game/board/environment.h"
#include "game/board/level_records.h"
#include "game/board/obstacle.h"
#include "game/board/unit.h"
#include "game/content/unit_prefabs.h"
#include "game/core/game_mode_fixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::PlayerPrefs;
using gamemodetest::Calls;
using gamemodetest::GameModeBoardTest;
using gamemodetest::GameModeTest;
using Tolvar::FLevelEnvironment;
using Tolvar::FLevelEnvironmentSave;
using Tolvar::GameState;
using ZarnPlugin::BigNum;
using ZarnPlugin::Item;
using ZarnPlugin::Persistence;

// The 7 HARD and 100 SOFT are markers: a fresh state has neither, so finding them later proves
// that this record was the one used.
std::shared_ptr<GameState> StoredState(int LevelIndex, bool bValid) {
    auto state = std::make_shared<GameState>();
    state->New(LevelIndex);
    state->Items->Add(Item("Resource", "HARD", 7), true);
    state->BNums->Add(BigNum{"SOFT", 100});
    state->bRunnnig = true;
    // Comes last because the lines above still add to BNums. The result is a state with items but
    // no number store, which the resume rule calls incomplete.
    if (!bValid) state->BNums.reset();
    return state;
}

// One level gate is enough for a map to be accepted. The invalid variant differs only in the
// object's UID, so the missing gate is the sole reason for its refusal.
std::shared_ptr<FLevelEnvironmentSave> StoredMap(int Index, bool bValid) {
    auto map = std::make_shared<FLevelEnvironmentSave>();
    map->Index = Index;
    map->LData = std::make_shared<FLevelEnvironment>();
    map->LData->Index = Index;
    map->LData->GridSize = {8, 20};
    map->LData->GridCellSize = 1;
    FLevelEnvironment::FLevelObject gate;
    gate.UID = bValid ? "LevelGate" : "Mine";
    gate.Type = Tolvar::GridObject::EType::BUILDING;
    gate.Size = {3, 2};
    map->Objects.push_back(gate);
    return map;
}

// ---- The resume rule ----

TEST_F(GameModeTest, ResumesOnlyWhenStateAndMapAreValidAndBothOfTheCurrentLevel) {
    // Both records are used or neither is: each failing row spoils one of them, and the sound one
    // is still dropped and named in the warning, without a reason in brackets.
    struct Case {
        const char* name;
        bool bStateValid, bMapValid;
        int mapIndex, stateIndex;
        bool bResume;
        const char* dropped;  // the records named in the one warning, when not resumed
        bool bStateUnreadable = false;
    };
    const Case cases[] = {
        {"both valid, both of level 4", true, true, 4, 4, true, nullptr},
        {"state without its number store", false, true, 4, 4, false, "FGameState (incomplete), FSaveMap"},
        {"map without a level gate", true, false, 4, 4, false, "FGameState, FSaveMap (incomplete)"},
        {"map of another level", true, true, 3, 4, false, "FGameState, FSaveMap (level 3, the player is at 4)"},
        {"state of another level", true, true, 4, 3, false, "FGameState (level 3, the player is at 4), FSaveMap"},
        {"state that cannot be read", true, true, 4, 4, false, "FGameState (unreadable), FSaveMap", true},
    };
    // With no game instance in this test, LevelIndex is the player's current level against which
    // both records are checked.
    gm->LevelIndex = 4;
    for (const Case& c : cases) {
        // Both records are written anew for each row, so neither the garbage of one row nor
        // anything InitGameState did to the stored records reaches the next.
        Persistence::SaveEncrypted("FGameState", StoredState(c.stateIndex, c.bStateValid));
        Persistence::SaveEncrypted("FSaveMap", StoredMap(c.mapIndex, c.bMapValid));
        // Overwrites the stored text directly, so it has to follow SaveEncrypted, which would
        // otherwise replace it with a readable record.
        if (c.bStateUnreadable) engine::PlayerPrefs::SetString("FGameState_cr", "%%% not a record %%%");
        log->Clear();
        // The return value is null unless the level resumes, but GState is set either way, so
        // callers need the return value to tell the two starts apart.
        const auto resumed = gm->InitGameState();
        ASSERT_NE(gm->GState, nullptr) << c.name;
        EXPECT_EQ(resumed != nullptr, c.bResume) << c.name;
        EXPECT_EQ(gm->GState->Items->Has("Resource", "HARD", 7), c.bResume) << c.name;
        const std::string warning = c.dropped ? std::string("Saved level records not used, the level starts afresh: ") +
                                                    c.dropped
                                              : std::string();
        // One warning covers both records, so the count is 1 and not 2; a resumed level gives
        // none. The log was cleared above, so earlier rows do not add to it.
        EXPECT_EQ(log->Count(engine::LogLevel::Warning), c.dropped ? 1 : 0) << c.name;
        if (c.dropped) {
            EXPECT_TRUE(log->Contains(warning)) << c.name << "\n" << warning;
        }
        // A fresh state takes the player's level, not the record's: in the row with a state of
        // level 3, GState still says 4. None of the stored 100 SOFT is carried over, not even 1.
        if (!c.bResume) {
            EXPECT_EQ(gm->GState->LevelIndex, 4) << c.name;
            EXPECT_FALSE(gm->GState->BNums->Has(BigNum{"SOFT", 1})) << c.name;
        }
    }
}

TEST_F(GameModeTest, WithAGameInstanceANewLevelPlaysOnTheUsersOwnItemStore) {
    // The two records are valid and agree with each other on level 1, so only the user's level, 6,
    // can be what rules them out.
    auto* gi = MakeGameInstance();
    gi->User->CurrentLevelIndex = 6;
    Persistence::SaveEncrypted("FGameState", StoredState(1, true));
    Persistence::SaveEncrypted("FSaveMap", StoredMap(1, true));  // LevelIndex's level, not the user's
    EXPECT_EQ(gm->GetCurrentLevelIndex(), 6);
    EXPECT_EQ(gm->InitGameState(), nullptr);
    EXPECT_EQ(gm->GState->LevelIndex, 6);
    EXPECT_EQ(gm->GState->Items, gi->User->Items);  // the same object, not a copy
}

// ---- Order of start and teardown ----

TEST_F(GameModeTest, BeginPlayStartsThePartsInTheirFixedOrder) {
    // The real controllers write no notes. Their turn is read from traces they leave, sampled at
    // the notes of the recording parts before and after them.
    AllParts();
    MakeGameInstance();
    Frame();  // parts looked up and handed the state
    // This recording building makes the building controller's turn visible in calls.
    auto* mine = AddBuilding(Tolvar::EBuildingState::UNLOCKED);
    bool bStateFirst = false, bObstaclesAfterCards = false, bObstaclesBeforeBuildings = false;
    bool bUnitsAfterBuildings = false, bUnitsBeforeBombs = false, bNotYetSubscribedAtGacha = false;
    bool bSubscribedAtUserSM = false;
    // Cards are the first to note anything. The state is already running by then, while the
    // obstacle levels are still {0,0}, so the obstacle controller starts later.
    cards->Probe = [&](const std::string&) {
        bStateFirst = gm->GState->bRunnnig;
        bObstaclesAfterCards = obstacles->MinMaxObstacleLevel == engine::Vector2Int{0, 0};
    };
    // By now the levels are {1,1} and FutureUnits is still empty, which puts the obstacle
    // controller between cards and buildings, and the unit controller after the buildings.
    mine->Probe = [&](const std::string&) {
        bObstaclesBeforeBuildings = obstacles->MinMaxObstacleLevel == engine::Vector2Int{1, 1};
        bUnitsAfterBuildings = !units->FutureUnits;  // made by the unit controller's BeginPlay
    };
    // Bombs also note spawns, so the flag is set only at BeginPlay and a later note cannot
    // overwrite it.
    bombs->Probe = [&](const std::string& call) {
        if (call == "bombs.BeginPlay") bUnitsBeforeBombs = units->FutureUnits.has_value();
    };
    // No subscriber at the gacha's note and one at the slot machine's: the subscription to new
    // units is made between those two starts.
    gacha->Probe = [&](const std::string&) { bNotYetSubscribedAtGacha = units->EventOnUnitAdd.Empty(); };
    userSM->Probe = [&](const std::string&) { bSubscribedAtUserSM = units->EventOnUnitAdd.Count() == 1; };

    gm->BeginPlay();
    cards->Probe = mine->Probe = bombs->Probe = gacha->Probe = userSM->Probe = nullptr;  // the flags die here
    const Calls expected = {"cards.BeginPlay",   "building.BeginPlay", "bombs.BeginPlay", "boosts.BeginPlay",
                            "bonuses.BeginPlay", "gacha.Init",         "userSM.Init",     "ui.BeginPlay",
                            "boxTimer.Init",     "gi.GameMode_Ready"};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(bStateFirst);
    EXPECT_TRUE(bObstaclesAfterCards);
    EXPECT_TRUE(bObstaclesBeforeBuildings);
    EXPECT_TRUE(bUnitsAfterBuildings);
    EXPECT_TRUE(bUnitsBeforeBombs);
    EXPECT_TRUE(bNotYetSubscribedAtGacha);
    EXPECT_TRUE(bSubscribedAtUserSM);
}

TEST_F(GameModeTest, OnlyTheMissingEnvironmentIsReportedAmongTheParts) {
    AllParts();
    Frame();
    // AllParts makes everything except an Environment, so one error is the exact count and its
    // text names that part.
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to find"), 1);
    EXPECT_TRUE(log->Contains("Unable to find Environment Component!"));
    EXPECT_EQ(gm->OController.Get(), obstacles);
    EXPECT_EQ(gm->UController.Get(), units);
    EXPECT_EQ(gm->BController.Get(), buildings);
    EXPECT_EQ(gm->UI.Get(), hud);
    EXPECT_EQ(units->GState, gm->GState);  // handed over before the board loads
    EXPECT_EQ(buildings->GState, gm->GState);
}

TEST_F(GameModeTest, ALevelWithoutItsPartsStartsAndEnds) {
    // An empty scene, so that a scene load can be pending once the level has ended.
    engine::SceneManager::RegisterScene("Main", [] {});
    StartWithoutBoard();
    // These calls would normally involve the gacha, the UI or other parts. With none present they
    // still have to return and keep the state consistent.
    gm->ItemDelta(Item("LootBox", "COMMON", 1));
    gm->SkipTime(60);
    gm->OnSpinReward({Item("Slot", "UNIT", 50), Item("Slot", "BOMB", 50)}, nullptr);
    gm->SetCameraFinalAnimation();
    EXPECT_FALSE(gm->GState->bRunnnig);
    EXPECT_TRUE(engine::SceneManager::LoadPending());
    // The spin reward reaches the item store even though there is no bomb controller or slot
    // machine to react to it.
    EXPECT_EQ(gm->GState->Items->Get("Slot", "BOMB")->Amount, 50);
    // The missing parts whose classes exist, the slot machine without its configuration, and
    // nothing else.
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to find"), 10);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to find BonusSpawner Component!"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to find Gacha Component!"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to find BombController Component!"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to initialize Probability Table!"), 1);
    // The 10 missing parts and the one probability table make 11, so an extra error from any call
    // above would show here.
    EXPECT_EQ(log->Count(LogLevel::Error), 11);
}

TEST_F(GameModeTest, TeardownStopsThePartsInItsOrderAndLeavesTheSharedStore) {
    AllParts();
    MakeGameInstance();
    Frame();
    auto* mine = AddBuilding(Tolvar::EBuildingState::UNLOCKED);
    GameObject* unit = nullptr;
    {
        engine::BuildScope scope;
        unit = GameObject::Create("Unit");
        Tolvar::Content::BuildUnit(*unit);
    }
    ASSERT_TRUE(units->OnNewUnit(unit->GetComponent<Tolvar::Unit>()));
    // A reference into the unit's own component. The unit is not under root, so it outlives the
    // teardown and the probes can keep reading this event.
    const auto& drag = unit->GetComponent<Tolvar::DragAndDrop>()->EventOnDragNDrop;
    gm->BeginPlay();
    // Sharing ownership keeps the store alive after the game mode is gone, so its subscribers can
    // still be counted at the end.
    const std::shared_ptr<ZarnPlugin::ItemStore> store = gm->GState->Items;
    ASSERT_EQ(store->EventOnItemChanged.Count(), 1);
    ASSERT_EQ(drag.Count(), 1);  // the unit controller's drag handler
    calls.clear();
    bool bUnitsAfterBombs = false, bUnitsBeforeBonuses = false, bForwardingUntilObstacles = false;
    bool bBuildingsAfterObstacles = false, bBuildingsBeforeBoosts = false, bStoreKeptUntilBoosts = false;
    // The drag handler is still attached when bombs end, so the unit controller stops after them.
    bombs->Probe = [&](const std::string&) { bUnitsAfterBombs = drag.Count() == 1; };
    // Bonuses end between the controllers: the unit controller has already let go of the drag
    // event, while obstacles and buildings both still listen for coefficients and the mine still
    // has its process handler.
    bonuses->Probe = [&](const std::string&) {
        bUnitsBeforeBonuses = drag.Empty();
        bForwardingUntilObstacles = gm->EventOnCoefUpdate.Count() == 2;  // obstacles and buildings
        bBuildingsAfterObstacles = mine->EventOnProcessFinished.Count() == 1;
    };
    // By the boosts' turn both controllers have unsubscribed, but the game mode still listens to
    // the item store. It lets go of the store only after the boosts have ended.
    boosts->Probe = [&](const std::string&) {
        bBuildingsBeforeBoosts = mine->EventOnProcessFinished.Empty() && gm->EventOnCoefUpdate.Empty();
        bStoreKeptUntilBoosts = store->EventOnItemChanged.Count() == 1;
    };

    // The mine, the unit and the game instance stand outside root, so only the game mode and its
    // parts are torn down.
    engine::Destroy(root);
    Frame();
    mine->Probe = nullptr;
    // The game instance records into the same list, yet has no entry here: this teardown does not
    // call its GameMode_EndPlay.
    const Calls expected = {"bombs.EndPlay", "bonuses.EndPlay", "boosts.EndPlay"};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(bUnitsAfterBombs);
    EXPECT_TRUE(bUnitsBeforeBonuses);
    EXPECT_TRUE(bForwardingUntilObstacles);
    EXPECT_TRUE(bBuildingsAfterObstacles);
    EXPECT_TRUE(bBuildingsBeforeBoosts);
    EXPECT_TRUE(bStoreKeptUntilBoosts);
    EXPECT_TRUE(store->EventOnItemChanged.Empty());
    store->Add(Item("Resource", "HARD", 1), true);       // reaches no freed game mode
    EXPECT_FALSE(PlayerPrefs::HasKey("FGameState_cr"));  // nothing is saved on the way out
}

// ---- Start payments, focus and offline income ----


TEST_F(GameModeBoardTest, OfflineIncomeNeedsTheMinimumAbsenceAndANonZeroProfit) {
    struct Case {
        double away;
        int cycleProfit;
        bool bAutomated;
        const char* expected;  // what the HUD is asked
    };
    // A cycle lasts one second, so profit is seconds times cycleProfit: 30 x 5 = 150, while 29
    // seconds fall short of the minimum. Three days are 259200 seconds, cut to the configured
    // 86400, which gives 86400 x 5 = 432000.
    const Case cases[] = {
        {29, 5, true, ""},
        {30, 5, true, "ui.ShowWelcomeScreen 150 30"},
        {30, 0, true, ""},
        {30, 5, false, ""},
        {3 * 86400.0, 5, true, "ui.ShowWelcomeScreen 432000 86400"},  // the cap
    };
    buildings = RealPart<Tolvar::BuildingController>("BuildingController");
    hud = Part<gamemodetest::HUD>("UI");
    Frame();
    auto* mine = AddBuilding(Tolvar::EBuildingState::PRODUCTION, true, 0, 1);
    gm->BeginPlay();
    Tolvar::Environment* env = Board();
    for (const Case& c : cases) {
        mine->BNGen->CurrentGenerationValue = std::make_shared<BigNum>(BigNum{"SOFT", c.cycleProfit});
        mine->bAutomated = c.bAutomated;
        calls.clear();
        // Stamping the save time just before moving the clock makes the absence exactly c.away,
        // whatever earlier rows added to the clock.
        env->LastSaveTime = engine::Clock::Current().UtcNow();
        clock->Advance(c.away);
        // Soft is not reset between rows, so each payment is measured as a difference.
        const mpz_class before = Tolvar::GameMode::GetSoft();
        gm->CalculateOfflineProfit();
        const std::string shown = calls.empty() ? "" : calls.back();
        EXPECT_EQ(shown, c.expected) << c.away;
        const long paid = mpz_class(Tolvar::GameMode::GetSoft() - before).get_si();
        // What is paid has to match what is shown: a row without a welcome screen must not credit
        // anything either.
        EXPECT_EQ(paid, shown.empty() ? 0 : static_cast<long>(c.cycleProfit * std::min(c.away, 86400.0))) << c.away;
    }
}

TEST_F(GameModeBoardTest, EachAbsenceIsPaidOnceMeasuredFromItsOwnLossOfFocus) {
    buildings = RealPart<Tolvar::BuildingController>("BuildingController");
    bonuses = Part<gamemodetest::Bonuses>("Bonuses");
    hud = Part<gamemodetest::HUD>("UI");
    Frame();
    AddBuilding(Tolvar::EBuildingState::PRODUCTION, true, 1, 1);  // a coin a second
    gm->BeginPlay();
    Board();
    calls.clear();
    for (const double away : {40.0, 100.0}) {
        engine::Application::EnterBackground();
        clock->Advance(away);
        engine::Application::ReturnFromBackground();
    }
    // 40 + 100. Had the second absence been counted from the first loss of focus, it would have
    // paid 140 and the total would be 180.
    EXPECT_EQ(Tolvar::GameMode::GetSoft(), 140);
    const Calls expected = {"ui.ShowWelcomeScreen 40 40", "bonuses.GiftCalculations", "ui.ShowWelcomeScreen 100 100",
                            "bonuses.GiftCalculations"};
    EXPECT_EQ(calls, expected);
}

TEST_F(GameModeBoardTest, ANewLevelGetsItsInitialGoodsAndAResumedOneItsOfflineIncome) {
    boosts = Part<gamemodetest::Boosts>("Boosts");
    buildings = RealPart<Tolvar::BuildingController>("BuildingController");
    Frame();
    AddBuilding(Tolvar::EBuildingState::PRODUCTION, true, 1, 1);
    gm->BeginPlay();
    Tolvar::Environment* env = Board();
    // The two items take different routes: the resource goes into the item store, the boost to the
    // boost controller.
    env->LData->InitialItems = std::make_shared<std::vector<Item>>(
        std::vector<Item>{Item("Resource", "HARD", 5), Item("Boost", "Profit_Mine_Boost", 1)});
    env->LData->InitialSoftAmount = "250";
    std::vector<std::string> credits;
    // Records the amount of each credit and whether a delta came with it; the expected entries are
    // bare numbers, so neither credit carries one.
    gm->EventOnBigNumChange.Add([&](const BigNum& current, const BigNum* delta) {
        credits.push_back(current.Amount.get_str() + (delta ? " with a delta" : ""));
    });
    calls.clear();
    gm->PostBeginPlay(nullptr);
    EXPECT_TRUE(gm->GState->Items->Has("Resource", "HARD", 5));
    EXPECT_EQ(calls, Calls{"boosts.AddBoost Profit_Mine_Boost 1"});
    EXPECT_EQ(credits, std::vector<std::string>{"250"});

    // Resumed: no goods again, the time away instead.
    env->SaveData = std::make_shared<FLevelEnvironmentSave>();
    // Saved data on the board is what makes this start a resumed one. The 45 seconds pass the
    // minimum and, at one coin a second, pay 45.
    env->LastSaveTime = engine::Clock::Current().UtcNow();
    clock->Advance(45);
    calls.clear();
    credits.clear();
    gm->PostBeginPlay(nullptr);
    // InitialItems is still set on the board, so the silence of the boosts shows that the goods
    // are skipped, not that there were none.
    EXPECT_TRUE(calls.empty());
    // The event's first argument is the amount credited, 45, not the new total, which is 250 + 45
    // = 295.
    EXPECT_EQ(credits, std::vector<std::string>{"45"});
    EXPECT_EQ(Tolvar::GameMode::GetSoft(), 295);
}

TEST_F(GameModeBoardTest, UnreadableInitialSoftAddsNothing) {
    StartWithoutBoard();
    Tolvar::Environment* env = Board();
    // The whole text has to be a number: "12x" is not read as 12, and " 12" is refused although
    // GMP's own parser skips white space.
    for (const char* text : {"", "abc", "12x", " 12"}) {
        env->LData->InitialSoftAmount = text;
        gm->PostBeginPlay(nullptr);
        EXPECT_EQ(Tolvar::GameMode::GetSoft(), 0) << '"' << text << '"';
    }
}

TEST_F(GameModeBoardTest, WorkingUnitsThatLostTheirCellsAreReportedAndSkipped) {
    StartWithoutBoard();
    Board();
    gm->PostBeginPlay(nullptr);
    EXPECT_FALSE(log->Contains("Something went wrong here!"));
    // No objects stand on these cells. Each pair gives its own error, so a count of 2 shows that
    // the first failure does not stop the second pair from being tried.
    const std::vector<Tolvar::FUnitOnObstacle> pairs = {{{1, 1}, {1, 2}}, {{3, 3}, {3, 4}}};
    gm->PostBeginPlay(&pairs);
    EXPECT_EQ(log->Count(LogLevel::Error, "Something went wrong here!"), 2);
}

TEST_F(GameModeTest, PostBeginPlayWithoutABoardOnlyComplains) {
    boosts = Part<gamemodetest::Boosts>("Boosts");
    StartWithoutBoard();
    calls.clear();
    gm->PostBeginPlay(nullptr);
    EXPECT_TRUE(log->Contains("Environment is null! O_o"));
    // The boosts are present and would record a call, so an empty list shows that the start
    // stopped before reaching them.
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameModeBoardTest, TheMiningSoundPlaysOncePerPassWhileAMineProduces) {
    struct Case {
        Tolvar::EBuildingState state;
        Tolvar::Building::EType kind;
        bool bSound;
    };
    using S = Tolvar::EBuildingState;
    using K = Tolvar::Building::EType;
    // Only a mine in production sounds. Each of the other rows changes just the state or just the
    // kind, so both conditions are tested separately.
    const Case cases[] = {{S::PRODUCTION, K::MINE, true},
                          {S::READY_TO_CLAIM, K::MINE, false},
                          {S::PRODUCTION, K::FORGE, false},
                          {S::LOCKED, K::MINE, false}};
    buildings = RealPart<Tolvar::BuildingController>("BuildingController");
    units = RealPart<Tolvar::UnitController>("UnitController");  // no unit works
    auto* sound = GameObject::Create("Audio")->AddComponent<gamemodetest::Sound>();
    sound->Log = &calls;
    Frame();
    // A second mine that stays idle through all rows; it must neither start the sound nor keep the
    // producing one from doing so.
    AddBuilding(S::UNLOCKED);
    auto* building = AddBuilding(S::PRODUCTION);
    gm->BeginPlay();
    Board();
    for (const Case& c : cases) {
        building->CurrentState = c.state;
        building->Kind = c.kind;
        calls.clear();
        gm->PostBeginPlay(nullptr);  // the first pass at once
        // The extra 0.1 puts the second pass safely inside the interval, and the third, due at six
        // seconds, stays outside it. That gives exactly 2.
        Advance(3.1);                // and one more three seconds later
        const int played = static_cast<int>(std::count(calls.begin(), calls.end(), "audio.PlaySound MiningLoop -1"));
        EXPECT_EQ(played, c.bSound ? 2 : 0) << static_cast<int>(c.state) << " " << static_cast<int>(c.kind);
    }
}

// ---- Saving ----

TEST_F(GameModeBoardTest, NothingIsSavedWhileTheLevelIsNotRunning) {
    boosts = Part<gamemodetest::Boosts>("Boosts");
    Frame();  // looked up, state made, not begun
    Board();
    calls.clear();
    // Both ways into saving are tried, the direct call and the loss of focus. The state exists
    // after Frame(), but it is not running until BeginPlay.
    gm->SaveGame();
    engine::Application::EnterBackground();
    EXPECT_FALSE(PlayerPrefs::HasKey("FSaveMap_cr"));
    EXPECT_FALSE(PlayerPrefs::HasKey("FGameState_cr"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameModeBoardTest, AnEmptyMapIsRefusedAndTakesTheStateAndBoostsWithIt) {
    boosts = Part<gamemodetest::Boosts>("Boosts");
    StartWithoutBoard();
    // This board has level data but no objects, so the map to be saved is empty.
    Board();
    calls.clear();
    gm->SaveGame();
    EXPECT_TRUE(log->Contains("BAd save file!"));
    EXPECT_FALSE(PlayerPrefs::HasKey("FSaveMap_cr"));
    // The map is saved first, and its refusal ends the whole save. A state written alone would
    // have no matching map, and a level resumes only from both.
    EXPECT_FALSE(PlayerPrefs::HasKey("FGameState_cr"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameModeBoardTest, ARunningLevelSavesItsMapThenItsStateThenItsBoosts) {
    boosts = Part<gamemodetest::Boosts>("Boosts");
    StartWithoutBoard();
    Tolvar::Environment* env = Board();
    env->LData->GridSize = {7, 12};
    // One obstacle with its grid cell is enough content for the map to be accepted.
    auto* rock = GameObject::Create("Rock");
    rock->AddComponent<Tolvar::BigNumGenerator>();
    rock->AddComponent<Tolvar::GridObject>()->SetPos({1, 4, 0}, {1, 4});
    rock->AddComponent<Tolvar::Obstacle>();
    auto* obstacles = GameObject::Create("Obstacles", &env->gameObject());
    rock->transform().SetParent(&obstacles->transform());
    // The board has loaded nothing, so it has to be told where its obstacles are for the save to
    // find the rock.
    env->ObstaclesContainer = &obstacles->transform();
    bool bStateBeforeBoosts = false;
    // Samples the preferences at the moment the boosts save: both records have to be there
    // already.
    boosts->Probe = [&](const std::string&) {
        bStateBeforeBoosts = PlayerPrefs::HasKey("FSaveMap_cr") && PlayerPrefs::HasKey("FGameState_cr");
    };
    calls.clear();
    engine::Application::EnterBackground();  // no game instance: the game mode saves itself
    // The probe captures a local by reference, while the boosts live on into the fixture's
    // teardown and may note again there.
    boosts->Probe = nullptr;
    EXPECT_EQ(calls, Calls{"boosts.Save"});
    EXPECT_TRUE(bStateBeforeBoosts);
    // Reading the records back shows that their content survives the round trip, not merely that
    // the keys exist.
    const auto map = Persistence::GetEncrypted<std::shared_ptr<FLevelEnvironmentSave>>("FSaveMap");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->GridSize, (engine::Vector2Int{7, 12}));
    ASSERT_EQ(map->Objects.size(), 1u);
    EXPECT_EQ(map->Objects[0].GridPosition, (engine::Vector2Int{1, 4}));
    const auto state = Persistence::GetEncrypted<std::shared_ptr<GameState>>("FGameState");
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->bRunnnig);
}

}  // namespace
