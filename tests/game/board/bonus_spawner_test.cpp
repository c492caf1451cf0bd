/*
 * Drives a spawner on a small test board and checks what it hands out for elapsed time: eggs for
 * free units, pickups for gifts. A test calls Make, may write a past moment to the persisted keys,
 * and then calls BeginPlay, which turns the time away into whole periods. Later steps move the
 * test clock and call the tick or the gift calculation by hand. Results are read from FutureUnits,
 * the children of PickupsContainer, the remaining time and the stored moments.
 */
#include "game/board/bonus_spawner.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "framework/gacha/gacha.h"
#include "framework/persistence/persistence.h"
#include "framework/pool/pool_object.h"
#include "game/board/unit_fixture.h"
#include "game/core/bonuses_config_so.h"
#include "game/core/game_mode.h"

namespace {

using engine::DateTime;
using engine::GameObject;
using engine::LogLevel;
using engine::Vector2Int;
using ZarnPlugin::Item;

// Stands in for the gift pickup: it only remembers that it was begun, and by whom.
struct TestGift final : Tolvar::Pickup {
    GameObject* BegunBy = nullptr;
    void BeginPlay(GameObject* GO) override { BegunBy = GO; }
};

void BuildTestGift(GameObject& root) {
    root.name = "GiftPickup";
    root.AddComponent<ZarnPlugin::PoolObject>();
    root.AddComponent<Tolvar::GridObject>()->SizeInCells = {1, 1};
    root.AddComponent<TestGift>();
}

class BonusSpawnerTest : public unittest::UnitBoardTest {
protected:
    // Level 5 lies above the unlock level, since 4 is enough to run and 3 is not. The spawner's
    // BeginPlay is left to the test, so that stored moments and unit counts can be set first.
    void Make(Vector2Int size = {7, 9}, int LevelIndex = 5) {
        MakeBoard(size);
        controller->GetForgeGridPos = [] { return Vector2Int{2, 0}; };
        ZarnPlugin::TheObjectPool::I().InitSinglePool(
            {"GiftPickup", {engine::Prefab("GiftPickup", &BuildTestGift)}, 2, ZarnPlugin::ResizePolicy::GROW});
        bonuses = std::make_shared<Tolvar::BonusesConfigSO>();
        bonuses->UnitTimespan = 1800;
        bonuses->GiftTimespan = 900;
        bonuses->GiftsLimit = 2;
        configs->Bonuses = bonuses;
        // The game mode as a holder of the level's parts; it does not start the level itself.
        mode = gameMode->AddComponent<Tolvar::GameMode>();
        mode->SetEnabled(false);
        mode->LevelIndex = LevelIndex;
        mode->GState = state;
        mode->Env = env;
        mode->UController = controller;
        mode->OController = obstacles;
        // x is the number of units in play and y the capacity, so {7, 10} leaves three free
        // places.
        state->UnitsInGame = {7, 10};
        auto* go = GameObject::Create("BonusSpawner", gameMode);
        spawner = go->AddComponent<Tolvar::BonusSpawner>();
        spawner->GiftContent = go->AddComponent<ZarnPlugin::Gacha>();
        controller->BeginPlay();
        // Drops what the setup logged, so that the error counts in a test cover its own steps.
        log->Clear();
    }

    static void StoreAgo(const char* key, double seconds) {
        ZarnPlugin::Persistence::SaveTimeToPersist(key, Now().AddSeconds(-seconds), true);
    }
    // The clock stands still until a test advances it, which lets stored moments be compared with
    // Now() for exact equality.
    static DateTime Now() { return engine::Clock::Current().UtcNow(); }
    static DateTime Stored(const char* key) {
        return ZarnPlugin::Persistence::GetTimeFromPersistByKey(key, true).WithKind(engine::DateTimeKind::Utc);
    }
    [[nodiscard]] int Eggs() const {
        return controller->FutureUnits ? static_cast<int>(controller->FutureUnits->size()) : 0;
    }
    [[nodiscard]] std::vector<TestGift*> Gifts() const {
        std::vector<TestGift*> gifts;
        engine::Transform* container = env->PickupsContainer.Get();
        for (int i = 0; i < container->childCount(); ++i)
            if (auto* gift = container->GetChild(i)->gameObject().GetComponent<TestGift>()) gifts.push_back(gift);
        return gifts;
    }
    // Puts a pooled gift on the board and under PickupsContainer, where Gifts() looks for it.
    // BeginPlay is not called on it here.
    TestGift* PutGift(Vector2Int cell) {
        GameObject* go = ZarnPlugin::TheObjectPool::Get("GiftPickup", Centre(cell), {}, true);
        EXPECT_TRUE(env->PlaceObjOnGrid(go->GetComponent<Tolvar::GridObject>(), cell));
        go->transform().SetParent(env->PickupsContainer.Get());
        return go->GetComponent<TestGift>();
    }
    // The gift kinds: one entry of the box "DEFAULT", authored as Amount = MaxAmount.
    void GiftKind(const std::string& UID, int Flag) {
        bonuses->GiftContent = std::make_shared<ZarnPlugin::GachaConfigSO>();
        bonuses->GiftContent->Boxes = {{"DEFAULT", {ZarnPlugin::GachaItem(Item("Resource", UID, Flag, Flag), 1)}}};
        // A call replaces the config, so the gacha has to be initialised again. It gets a raw
        // pointer, and bonuses keeps the object alive.
        spawner->GiftContent->Init(bonuses->GiftContent.get());
    }

    std::shared_ptr<Tolvar::BonusesConfigSO> bonuses;
    Tolvar::GameMode* mode = nullptr;
    Tolvar::BonusSpawner* spawner = nullptr;
};

// ---- Free units ----

TEST_F(BonusSpawnerTest, TheStartGrantsWhatBecameDueWhileAway) {
    struct Case {
        const char* name;
        std::optional<double> away;  // none: nothing stored
        Vector2Int units;
        int eggs;
        float remained;
        std::optional<double> storedAgo;  // where the stored moment is afterwards, seconds before now
    };
    // Whole periods are paid up to the free places, and the rest of a period is carried on. 7800 s
    // are 4 periods of 1800 s and 600 s over: three eggs fit, the stored moment becomes 600 s ago
    // and 1200 s remain. After 1000 s no period is complete, so the stored moment stays as it was.
    const Case cases[] = {
        {"nothing stored", std::nullopt, {7, 10}, 0, 1800, 0},
        {"two hours, three free places", 7200, {7, 10}, 3, 1800, 0},
        {"1000 s", 1000, {7, 10}, 0, 800, 1000},
        {"two hours and ten minutes", 7800, {7, 10}, 3, 1200, 600},
        {"full board", 7200, {10, 10}, 0, 1800, 7200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        engine::PlayerPrefs::DeleteAll();
        if (c.away) StoreAgo("PrevUnitSpawnDT", *c.away);
        state->UnitsInGame = c.units;
        spawner->BeginPlay();
        EXPECT_EQ(Eggs(), c.eggs);
        EXPECT_FLOAT_EQ(spawner->RemainedTimeTillNextUnit, c.remained);
        EXPECT_EQ(Stored("PrevUnitSpawnDT"), Now().AddSeconds(-*c.storedAgo));
        EXPECT_TRUE(Gifts().empty());
        // Rebuilds the fixture so that no case sees the eggs or keys of the one before. The last
        // SetUp leaves a live fixture for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

// 7100 s away are three periods and 1700 s, which leaves 100 s. The stored moment moves forward by
// the three paid periods, and the second start measures from there.
TEST_F(BonusSpawnerTest, AStartRightAfterACatchUpCountsNothingTwice) {
    Make();
    StoreAgo("PrevUnitSpawnDT", 3 * 1800 + 1700);  // three periods, the fourth nearly done
    spawner->BeginPlay();
    EXPECT_EQ(Eggs(), 3);
    EXPECT_FLOAT_EQ(spawner->RemainedTimeTillNextUnit, 100);
    spawner->EndPlay();

    clock->Advance(50);
    // An emptied board has room for more eggs, so a period counted twice would show up as a fourth
    // one.
    state->UnitsInGame = {0, 10};
    spawner->BeginPlay();
    EXPECT_EQ(Eggs(), 3);
    EXPECT_FLOAT_EQ(spawner->RemainedTimeTillNextUnit, 50);
}

TEST_F(BonusSpawnerTest, ATickCatchesUpEveryPeriodThatPassed) {
    Make();
    state->UnitsInGame = {5, 10};
    spawner->BeginPlay();
    ASSERT_EQ(Eggs(), 0);
    spawner->RemainedTimeTillNextUnit = 100;
    clock->Advance(3900);
    spawner->TickRoutine();
    EXPECT_EQ(Eggs(), 3);  // ⌈3800 / 1800⌉
    // The countdown reaches 100 - 3900 = -3800 and gets 1800 added three times.
    EXPECT_FLOAT_EQ(spawner->RemainedTimeTillNextUnit, 1600);
    EXPECT_EQ(Stored("PrevUnitSpawnDT"), Now());

    // A full board: the toast, no egg, and the period starts again all the same.
    state->UnitsInGame = {10, 10};
    clock->Advance(1700);
    spawner->TickRoutine();
    EXPECT_EQ(Eggs(), 3);
    EXPECT_EQ(toasts.size(), 1u);
    // 1600 - 1700 = -100, and one more period gives 1700.
    EXPECT_FLOAT_EQ(spawner->RemainedTimeTillNextUnit, 1700);
}

TEST_F(BonusSpawnerTest, TheFullSlotsReminderIsDueWhenTheLastFreePlaceFills) {
    Make();
    spawner->SpawnUnitTimespan = 1800;
    spawner->RemainedTimeTillNextUnit = 800;
    // The first free place fills when the running countdown ends and each further one a whole
    // period later: three free places give 800 + 2 * 1800 = 4400 s. A full or overfull board gives
    // 0.
    const std::pair<Vector2Int, double> table[] = {{{7, 10}, 800 + 2 * 1800}, {{9, 10}, 800}, {{10, 10}, 0}, {{12, 10}, 0}};
    for (const auto& [units, seconds] : table) {
        state->UnitsInGame = units;
        EXPECT_DOUBLE_EQ(spawner->GetFreeunitPickupRemainedTime(), seconds) << units.x;
    }
}

TEST_F(BonusSpawnerTest, PeriodsOfZeroOrLessFallBackToTheDefaults) {
    Make();
    // Zero and a negative number are both refused, with one error for each setting. The results
    // then match periods of 1800 s and 900 s.
    bonuses->UnitTimespan = 0;
    bonuses->GiftTimespan = -5;
    StoreAgo("PrevGiftSpawnDT", 1000);
    spawner->BeginPlay();
    EXPECT_EQ(log->Count(LogLevel::Error, "UnitTimespan"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "GiftTimespan"), 1);
    EXPECT_FLOAT_EQ(spawner->RemainedTimeTillNextUnit, 1800);
    EXPECT_EQ(Gifts().size(), 1u);  // ⌊1000 / 900⌋
}

// ---- Gifts ----

TEST_F(BonusSpawnerTest, GiftsFillUpToTheLimitAndBeginOnFreeCells) {
    Make();
    TestGift* old = PutGift({5, 5});
    StoreAgo("PrevGiftSpawnDT", 3000);
    spawner->BeginPlay();
    const std::vector<TestGift*> gifts = Gifts();
    ASSERT_EQ(gifts.size(), 2u);  // ⌊3000 / 900⌋ = 3, limited to 2 - 1
    TestGift* fresh = gifts[0] == old ? gifts[1] : gifts[0];
    EXPECT_EQ(fresh->BegunBy, &spawner->gameObject());
    EXPECT_EQ(CellOf(fresh), Vector2Int(1, 2));  // where the next egg would go
    // The gift moment jumps to now: the two gifts over the limit and the 300 s left over are
    // dropped, whereas a unit period keeps its remainder.
    EXPECT_EQ(Stored("PrevGiftSpawnDT"), Now());

    // At the limit nothing comes, and the due gift waits.
    clock->Advance(2000);
    spawner->GiftCalculations();
    EXPECT_EQ(Gifts().size(), 2u);
    EXPECT_EQ(Stored("PrevGiftSpawnDT"), Now().AddSeconds(-2000));
}

TEST_F(BonusSpawnerTest, AFullBoardTakesNoGift) {
    Make({4, 4});
    std::vector<GameObject*> occupants;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) occupants.push_back(&PutStatic({x, y}, {1, 1})->gameObject());
    StoreAgo("PrevGiftSpawnDT", 3000);
    spawner->BeginPlay();
    EXPECT_TRUE(Gifts().empty());
    int i = 0;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_EQ(At({x, y}), occupants[static_cast<std::size_t>(i++)]);
    // Both went back to the pool without beginning.
    const ZarnPlugin::GOPool& pool = ZarnPlugin::TheObjectPool::I().PoolDict.at("GiftPickup");
    EXPECT_EQ(pool.AvailableObjects.size(), 2u);
    for (const auto& gift : pool.AvailableObjects) EXPECT_EQ(gift->GetComponent<TestGift>()->BegunBy, nullptr);
    // Unlike a board at its gift limit, a board without a free cell uses up the due gifts, and the
    // period starts again.
    EXPECT_EQ(Stored("PrevGiftSpawnDT"), Now());
}

TEST_F(BonusSpawnerTest, AGiftsKindAndItsAmountFlagDecideWhatItHolds) {
    Make();
    mode->OController->MinMaxObstacleLevel = {3, 6};
    state->TotalSpawnedUnitsAndLvl = {0, 3};
    struct Case {
        const char* uid;
        int flag;
        std::string itemUID;  // empty: an empty item
        int amount;
        bool soft;
        int maxAmount;
    };
    const Tolvar::BonusesConfigSO& b = *bonuses;
    // Most amounts are taken from the config's own getters with the same arguments, so the table
    // follows the config and tests the choice of kind and flag.
    const Case cases[] = {
        {"HARD", 0, "HARD", b.GetGiftHard(false, *state, {3, 6}).Amount, false, 0},
        {"HARD", 1, "HARD", b.GetGiftHard(true, *state, {3, 6}).Amount, false, 1},
        {"ELIXIR", 0, "ELIXIR", b.GetGiftElixir(false, *state, {3, 6}).Amount, false, 0},
        {"TIME", 1, "TIME", b.GetGiftTimeskip(true, *state, {3, 6}).Amount, false, 1},
        {"UNIT", 0, "UNIT", 3, false, 0},
        {"UNIT", 1, "UNIT", 3 + b.ADCoefficient_Unit, false, 1},
        {"BOMB", 0, "BOMB", 1, false, 0},
        {"SOFT", 0, "", 0, true, 0},
        {"SOFT", 1, "", 0, true, 1},
        {"CARD", 1, "", 0, false, 1},
        {"", 1, "", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.uid) + " " + std::to_string(c.flag));
        GiftKind(c.uid, c.flag);
        std::optional<Item> item;
        std::optional<ZarnPlugin::BigNum> soft;
        spawner->GetGift(item, soft);
        // The item is set even for a soft gift, where it has an empty UID and still carries the
        // flag in MaxAmount.
        ASSERT_TRUE(item);
        EXPECT_EQ(item->UID, c.itemUID);
        EXPECT_EQ(item->Amount, c.amount);
        EXPECT_EQ(item->MaxAmount, c.maxAmount);
        EXPECT_EQ(soft.has_value(), c.soft);
    }
    GiftKind("SOFT", 1);
    std::optional<Item> item;
    std::optional<ZarnPlugin::BigNum> soft;
    spawner->GetGift(item, soft);
    EXPECT_EQ(soft->Amount, b.GetGiftSoftProfit(true, *state, {3, 6}, nullptr).Amount);

    // No gift box: an empty free item.
    spawner->GiftContent->Init(nullptr);
    // item and soft still hold the last result here, so this also shows that both are overwritten.
    spawner->GetGift(item, soft);
    EXPECT_EQ(item->UID, "");
    EXPECT_EQ(item->MaxAmount, 0);
    EXPECT_FALSE(soft);
}

// ---- Level end and the unlock level ----

TEST_F(BonusSpawnerTest, CompletingALevelStartsBothPeriodsAfresh) {
    Make();
    StoreAgo("PrevUnitSpawnDT", 100);
    StoreAgo("PrevGiftSpawnDT", 100);
    spawner->BeginPlay();
    spawner->OnLevelComplete();
    // The stored text is the smallest DateTime. The next BeginPlay treats it as nothing stored,
    // not as a huge time away.
    EXPECT_EQ(engine::PlayerPrefs::GetString("PrevUnitSpawnDT"), "01/01/0001 00:00:00");
    EXPECT_EQ(engine::PlayerPrefs::GetString("PrevGiftSpawnDT"), "01/01/0001 00:00:00");
    EXPECT_FALSE(spawner->bTickCoroutineIsRunning);

    // The next level: nothing due at once, the first free unit a whole period away.
    clock->Advance(7200);
    spawner->BeginPlay();
    EXPECT_EQ(Eggs(), 0);
    EXPECT_TRUE(Gifts().empty());
    EXPECT_FLOAT_EQ(spawner->RemainedTimeTillNextUnit, 1800);
}

TEST_F(BonusSpawnerTest, BelowTheUnlockLevelNothingRuns) {
    Make({7, 9}, 3);
    StoreAgo("PrevGiftSpawnDT", 3000);
    spawner->BeginPlay();
    EXPECT_FALSE(spawner->enabled());
    EXPECT_FALSE(spawner->bTickCoroutineIsRunning);
    // A locked spawner leaves storage alone: the unit key is not created and the gift moment is
    // not moved.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PrevUnitSpawnDT"));
    EXPECT_EQ(Stored("PrevGiftSpawnDT"), Now().AddSeconds(-3000));
    EXPECT_TRUE(Gifts().empty());
    Advance(2);
    EXPECT_EQ(Eggs(), 0);

    mode->LevelIndex = 4;
    spawner->BeginPlay();
    EXPECT_TRUE(spawner->enabled());
    EXPECT_TRUE(spawner->bTickCoroutineIsRunning);
}

}  // namespace
