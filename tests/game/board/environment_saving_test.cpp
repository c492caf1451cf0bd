/*
 * Checks how a board is turned into save records and how pickup records are turned back into
 * objects. The fixture builds a board environment, and its helpers place template-built or
 * hand-assembled objects under the board's containers. The saving tests then run the whole
 * environment through GetEnvObjectForSaving and flatten each record into one line of text, so a
 * whole save is compared as a list of strings. The last test goes the other way: it writes records
 * by hand, applies them with RestorePickup to freshly built objects and reads the resulting
 * component fields.
 */
#include "game/board/environment_saving.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/time/clock.h"
#include "engine/ui/text.h"
#include "game/board/big_num_generator.h"
#include "game/board/building.h"
#include "game/board/environment.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle.h"
#include "game/board/unit.h"
#include "game/board/unit_pickup.h"
#include "game/board/big_num_pickup.h"
#include "game/board/bomb.h"
#include "game/board/gift_pickup.h"
#include "game/board/item_pickup.h"
#include "game/board/pickup_board_hooks.h"
#include "game/content/bomb_prefabs.h"
#include "game/content/pickup_prefabs.h"
#include "game/content/building_prefabs.h"
#include "game/content/environment_prefabs.h"
#include "game/content/unit_prefabs.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector2Int;
using Tolvar::Environment;
using EType = Tolvar::GridObject::EType;

// One record, short enough to compare whole lists at a glance.
std::string Text(const Tolvar::FLevelEnvironment::FLevelObject& LO) {
    // The type is printed as the enumerator's number, so renumbering EType changes the expected
    // strings. A level 3 hard obstacle at (2,6) reads "Obstacle_HARD t3 i-1 l3 @2,6 1x1".
    std::string text = LO.UID + " t" + std::to_string(static_cast<int>(LO.Type)) + " i" + std::to_string(LO.Index) +
                       " l" + std::to_string(LO.Level) + " @" + std::to_string(LO.GridPosition.x) + "," +
                       std::to_string(LO.GridPosition.y) + " " + std::to_string(LO.Size.x) + "x" +
                       std::to_string(LO.Size.y);
    // Absent data prints nothing, while a list that is present but empty still prints " []", so
    // the two cases stay distinct in a comparison.
    if (LO.AdditionalData) {
        text += " [";
        for (const auto& entry : *LO.AdditionalData) text += entry + ";";
        text += "]";
    }
    return text;
}

class EnvironmentSavingTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::BuildScope scope;
        auto* mode = GameObject::Create("GameMode");
        env = Tolvar::Content::BuildBoardEnvironment(*mode);
        env->LData = std::make_shared<Tolvar::FLevelEnvironment>();
        // A value that the record test can recognise when it comes back as the save's own Index.
        env->LData->Index = 6;
    }
    // A board object built by its template builder, standing at a cell of a container.
    template <class Build>
    GameObject* Place(engine::Transform* container, Vector2Int cell, Build&& build) {
        GameObject* go = nullptr;
        {
            // The inner block closes the build scope before the object is positioned and parented
            // below.
            engine::BuildScope scope;
            go = GameObject::Create("Object");
            build(*go);
        }
        // The footprint is optional: an object without a GridObject is still parented, just never
        // given a cell.
        if (auto* footprint = go->GetComponent<Tolvar::GridObject>())
            footprint->SetPos({static_cast<float>(cell.x), static_cast<float>(cell.y), 0}, cell);
        // Objects join the container in call order, and the saved list follows that child order,
        // so the sequence of Place calls matters to the tests.
        go->transform().SetParent(container);
        return go;
    }
    // Builds an obstacle from bare components instead of a content template. The saved progress is
    // a fraction: 0.4 ends up as the record's extra data, 0 leaves the record without any.
    Tolvar::Obstacle* PlaceObstacle(Vector2Int cell, Tolvar::Obstacle::EType type, int lvl, float saved) {
        GameObject* go = Place(env->ObstaclesContainer.Get(), cell, [](GameObject& root) {
            root.AddComponent<Tolvar::BigNumGenerator>();
            root.AddComponent<Tolvar::GridObject>();
            root.AddComponent<Tolvar::Obstacle>();
        });
        auto* obstacle = go->GetComponent<Tolvar::Obstacle>();
        obstacle->ObstacleType = type;
        obstacle->Lvl = lvl;
        obstacle->SavedProgressPercent = saved;
        return obstacle;
    }
    // Each call makes a new save of the whole board, so anything the writers log is logged again
    // per call.
    std::vector<std::string> Saved() const {
        std::vector<std::string> texts;
        const auto save = Tolvar::GetEnvObjectForSaving(*env);
        for (const auto& LO : save->Objects) texts.push_back(Text(LO));
        return texts;
    }
    Environment* env = nullptr;
};

TEST_F(EnvironmentSavingTest, TheBoardIsWrittenContainerByContainerInChildOrder) {
    // Made in another order than they are written in.
    GameObject* egg = Place(env->PickupsContainer.Get(), {4, 4}, &Tolvar::Content::BuildUnitPickup);
    // An egg's unit level is stored in the record's Index (i4 below) and its Level stays 0,
    // whereas a placed unit stores its level in Level (l5).
    egg->GetComponent<Tolvar::UnitPickup>()->UnitLevel = 4;
    GameObject* unit = Place(env->UnitsContainer.Get(), {3, 3}, &Tolvar::Content::BuildUnit);
    unit->GetComponent<Tolvar::Unit>()->Lvl = 5;
    PlaceObstacle({2, 6}, Tolvar::Obstacle::EType::HARD, 3, 0);
    PlaceObstacle({1, 6}, Tolvar::Obstacle::EType::TIME, 2, 0.4f);
    GameObject* forge = Place(env->BuildingsContainer.Get(), {2, 0}, &Tolvar::Content::BuildForge);
    forge->GetComponent<Tolvar::Building>()->CurrentState = Tolvar::EBuildingState::UNLOCKED;

    // Buildings, obstacles, units, then pickups: the reverse of the order they were placed in.
    // Within a container nothing is sorted by cell, so the obstacle at (2,6) stays ahead of the
    // one at (1,6).
    const std::vector<std::string> expected = {
        "Forge t4 i-1 l0 @2,0 3x2 [UNLOCKED;False;;]",
        "Obstacle_HARD t3 i-1 l3 @2,6 1x1",              // no progress: nothing more
        "Obstacle_SOFT t3 i-1 l2 @1,6 1x1 [0.4;]",       // a time obstacle saves as soft
        "Unit t1 i-1 l5 @3,3 1x1",
        "UnitPickup t5 i4 l0 @4,4 1x1",
    };
    EXPECT_EQ(Saved(), expected);
}

TEST_F(EnvironmentSavingTest, TheRecordCarriesTheTimeTheLevelAndItsDefinition) {
    const auto save = Tolvar::GetEnvObjectForSaving(*env);
    EXPECT_EQ(save->Index, 6);
    EXPECT_EQ(save->LData, env->LData);
    // Equality holds only while the clock stands still between the save and this check.
    EXPECT_EQ(save->SaveTime, engine::Clock::Current().UtcNow());
    EXPECT_TRUE(save->Objects.empty());
    EXPECT_FALSE(Tolvar::GetObjectsForSaving(env->UnitsContainer.Get()));  // no children: none
    EXPECT_FALSE(Tolvar::GetObjectsForSaving(nullptr));
}

TEST_F(EnvironmentSavingTest, AnObjectNoWriterKnowsIsReportedAndLeftOut) {
    // A bare footprint with no other board component matches no writer. The obstacle placed next
    // shows that one failure does not spoil the rest of the save.
    Place(env->OtherContainer.Get(), {0, 0}, [](GameObject& root) { root.AddComponent<Tolvar::GridObject>(); });
    PlaceObstacle({2, 6}, Tolvar::Obstacle::EType::EGG, 1, 0);
    EXPECT_EQ(Saved(), std::vector<std::string>{"Obstacle_EGG t3 i-1 l1 @2,6 1x1"});
    // Counted before the direct call below, so it covers just the single pass made by Saved().
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to Generate FLevelObject from GameObject!"), 1);
    // Within a container, what has no record is skipped and the rest kept.
    EXPECT_EQ(Tolvar::GetObjectsForSaving(env->OtherContainer.Get())->size(), 0u);
}

// ---- Pickups and bombs ----

TEST_F(EnvironmentSavingTest, EveryPickupKindAndTheBombsAreWrittenByWhatTheyHold) {
    namespace Content = Tolvar::Content;
    using ZarnPlugin::Item;
    auto* soft = Place(env->PickupsContainer.Get(), {0, 1}, &Content::BuildBigNumPickup)->GetComponent<Tolvar::BigNumPickup>();
    // Thirty digits do not fit a 64-bit integer; the amount must survive as exact decimal text in
    // the extra data, with Level left at 0.
    soft->Profit = ZarnPlugin::BigNum{"SOFT", mpz_class("123456789012345678901234567890")};
    const std::pair<Item, Vector2Int> items[] = {
        {Item("Resource", "HARD", 7), {1, 1}}, {Item("Resource", "ELIXIR", 9), {2, 1}},
        {Item("LootBox", "RARE", 4), {3, 1}},  {Item("Resource", "TIME", 60), {4, 1}}};
    // All four use the same template, so the differing record names below can only come from the
    // item held. HARD and ELIXIR keep their amounts in Level (7 and 9); the loot box and TIME
    // items both become LootBoxPickup, and their amounts 4 and 60 are not written.
    for (const auto& [item, cell] : items)
        Place(env->PickupsContainer.Get(), cell, &Content::BuildHardPickup)->GetComponent<Tolvar::ItemPickup>()->AddMe = item;
    Place(env->PickupsContainer.Get(), {5, 1}, &Content::BuildGiftPickup);
    Place(env->OtherContainer.Get(), {6, 1}, &Content::BuildBomb)->GetComponent<Tolvar::Bomb>()->Lvl = 12;
    // A pickup holding nothing has nothing to save.
    Place(env->PickupsContainer.Get(), {7, 1}, &Content::BuildHardPickup)->GetComponent<Tolvar::ItemPickup>()->AddMe.reset();

    const std::vector<std::string> expected = {
        "BigNumPickup t5 i-1 l0 @0,1 1x1 [123456789012345678901234567890;]",
        "HardPickup t5 i-1 l7 @1,1 1x1 [HARD;]",
        "ElixirPickup t5 i-1 l9 @2,1 1x1 [ELIXIR;]",
        "LootBoxPickup t5 i-1 l0 @3,1 1x1 [RARE;]",
        "LootBoxPickup t5 i-1 l0 @4,1 1x1 [TIME;]",
        "GiftPickup t5 i-1 l0 @5,1 1x1",
        "Bomb t6 i-1 l12 @6,1 1x1",
    };
    EXPECT_EQ(Saved(), expected);
    // The emptied pickup at (7,1) is left out silently, unlike the unknown object in the previous
    // test, which is reported as an error.
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to Generate FLevelObject from GameObject!"), 0);
}

TEST_F(EnvironmentSavingTest, APickupRecordGivesItsContentBack) {
    namespace Content = Tolvar::Content;
    using LO = Tolvar::FLevelEnvironment::FLevelObject;
    // Position and size keep their defaults, as the checks below look only at the restored
    // content.
    const auto record = [](const char* uid, int index, int level, std::optional<std::vector<std::string>> data) {
        LO lo;
        lo.UID = uid;
        lo.Type = EType::PICKUP;
        lo.Index = index;
        lo.Level = level;
        lo.AdditionalData = std::move(data);
        return lo;
    };
    // Building finishes before the record is applied, so restored values replace those of the
    // template. Every call adds another pickup at the same cell, which is harmless here because
    // this test never saves the board.
    const auto restored = [&](void (*build)(GameObject&), const LO& lo) {
        GameObject* go = Place(env->PickupsContainer.Get(), {0, 0}, build);
        Tolvar::RestorePickup(*go, lo);
        return go;
    };
    const auto soft = [&](std::optional<std::vector<std::string>> data) {
        auto* P = restored(&Content::BuildBigNumPickup, record("BigNumPickup", -1, 0, std::move(data)))
                      ->GetComponent<Tolvar::BigNumPickup>();
        // Profit may be unset, so it is tested before use. The text joins currency, exact amount
        // and label: 1234567 is kept in full while the label shows "1.23 M".
        return P->Profit ? P->Profit->UID + " " + P->Profit->Amount.get_str() + " " + P->AmountLabel->text : "none";
    };
    EXPECT_EQ(soft(std::vector<std::string>{"1234567"}), "SOFT 1234567 1.23 M");
    // Missing data restores a zero amount; the trailing space belongs to the label, which reads "0
    // ".
    EXPECT_EQ(soft(std::nullopt), "SOFT 0 0 ");
    EXPECT_EQ(soft(std::vector<std::string>{"12a"}), "none");  // does not parse: the template's stays

    const auto item = [&](const char* uid, int level, std::optional<std::vector<std::string>> data) {
        // The hard pickup template is used for every case, so an elixir or loot box result must
        // come from the record.
        auto* P = restored(&Content::BuildHardPickup, record(uid, -1, level, std::move(data)))
                      ->GetComponent<Tolvar::ItemPickup>();
        return P->AddMe->Type + "/" + P->AddMe->UID + " " + std::to_string(P->AddMe->Amount);
    };
    EXPECT_EQ(item("HardPickup", 7, std::vector<std::string>{"HARD"}), "Resource/HARD 7");
    // With no extra data the elixir is still recognised, from the record's UID alone.
    EXPECT_EQ(item("ElixirPickup", 9, std::nullopt), "Resource/ELIXIR 9");
    EXPECT_EQ(item("LootBoxPickup", 5, std::vector<std::string>{"RARE"}), "LootBox/RARE 1");  // always one box

    // Mirrors the saving side: the unit level is read back from Index, not from Level, which is 0
    // here.
    auto* egg = restored(&Content::BuildUnitPickup, record("UnitPickup", 6, 0, std::nullopt))->GetComponent<Tolvar::UnitPickup>();
    EXPECT_EQ(egg->UnitLevel, 6);
}

}  // namespace
