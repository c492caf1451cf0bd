/*
 * Checks the pooled templates for pickups, bombs and their effects by taking real objects out of a
 * pool and inspecting their components. The fixture joins the row lists of three content modules
 * into one pool, and each test then asks for objects by tag, so a wrong row and a wrong template
 * both show up here. Sprite names are compared with the catalogue in the source tree. One test
 * works from the other end: it starts from what obstacles drop and looks for the matching row and
 * template.
 */
#include "game/content/pickup_prefabs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "framework/pool/pool_object.h"
#include "framework/pool/the_object_pool.h"
#include "framework/ui/click_listener.h"
#include "game/board/bomb.h"
#include "game/board/drag_and_drop.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle.h"
#include "game/board/pickup.h"
#include "game/content/board_object_prefabs.h"
#include "game/content/bomb_prefabs.h"
#include "game/content/unit_prefabs.h"
#include "game/interface/ui_bomb.h"
#include "support/engine_fixture.h"
#include "support/ui_helpers.h"

namespace {

using engine::GameObject;
using ZarnPlugin::TheObjectPool;
namespace Content = Tolvar::Content;

// Read from the source tree, not from a copy beside the binary. A missing or malformed file makes
// the parser throw, which fails the test that asked for it.
nlohmann::json SpriteCatalogue() {
    std::ifstream in(std::string(TOLVAR_SOURCE_DIR) + "/data/sprites.json");
    return nlohmann::json::parse(in);
}

class PickupPrefabsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::MakeMainCamera();
        engine::BuildScope scope;
        std::vector<ZarnPlugin::Pool> rows = Content::PickupPoolRows();
        // The tests take objects from all three lists, so the pool component needs them joined
        // before its first use.
        for (const auto& more : {Content::BombPoolRows(), Content::UnitPoolRows()}) rows.insert(rows.end(), more.begin(), more.end());
        GameObject::Create("TheObjectPool")->AddComponent<TheObjectPool>()->Pools = rows;
    }
    // Inactive children are included, so a sprite that is hidden at first is checked too. The
    // expectation does not stop at the first failure: every uncatalogued sprite is reported with
    // its object.
    static void ExpectCatalogued(const GameObject& go, const nlohmann::json& catalogue) {
        for (const auto* renderer : go.GetComponentsInChildren<engine::SpriteRenderer>(true))
            EXPECT_TRUE(catalogue.contains(renderer->sprite)) << go.name << ": " << renderer->sprite;
    }
};

TEST_F(PickupPrefabsTest, EveryPickupIsAOneCellObjectTappedThroughItsClickListener) {
    const auto catalogue = SpriteCatalogue();
    for (const char* tag : {"BigNumPickup", "HardPickup", "ElixirPickup", "LootBoxPickup", "GiftPickup", "UnitPickup"}) {
        // Adds the tag to any failure message in this round, since the same assertions run for six
        // prefabs.
        SCOPED_TRACE(tag);
        GameObject* go = TheObjectPool::Get(tag, {1, 2, 0}, {}, true);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name, tag);
        EXPECT_NE(go->GetComponent<ZarnPlugin::PoolObject>(), nullptr);
        const auto* footprint = go->GetComponent<Tolvar::GridObject>();
        ASSERT_NE(footprint, nullptr);
        EXPECT_FALSE(footprint->bStatic);
        EXPECT_EQ(footprint->SizeInCells, engine::Vector2Int(1, 1));
        EXPECT_NE(go->GetComponent<engine::BoxCollider>(), nullptr);
        const auto* pickup = go->GetComponent<Tolvar::Pickup>();
        ASSERT_NE(pickup, nullptr);
        // Two null pointers would also compare equal, so the next line checks that the listener is
        // really there.
        EXPECT_EQ(pickup->CListener.Get(), go->GetComponent<ZarnPlugin::ClickListener>());
        EXPECT_TRUE(pickup->CListener);
        EXPECT_FALSE(pickup->PlaySoundOnPickup.empty());
        ExpectCatalogued(*go, catalogue);
        // Labels lie over the board: taps go through them to the pickup.
        for (const auto* text : go->GetComponentsInChildren<engine::Text>(true)) EXPECT_FALSE(text->raycastTarget);
    }
    // Covers all six prefabs at once: taking them from the pool must not log a single error.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST_F(PickupPrefabsTest, EveryRewardAnObstacleDropsHasItsPoolRowAndTemplate) {
    Content::RegisterPickupPrefabs();
    // Bomb rows are left out, so an obstacle whose drop had a row only among those would fail.
    std::set<std::string> pooled;
    for (const auto& rows : {Content::PickupPoolRows(), Content::UnitPoolRows()})
        for (const auto& row : rows) pooled.insert(row.Tag);
    // A drop needs both halves: a pool row under its tag and a template at its address. Either can
    // be missing without the other, so they are checked separately for every obstacle.
    for (const std::string& tag : Content::ObstacleTags()) {
        GameObject* obstacle = engine::Assets::Instantiate(Content::ObstaclePrefab(tag));
        ASSERT_NE(obstacle, nullptr) << tag;
        const std::string reward = obstacle->GetComponent<Tolvar::Obstacle>()->SpawnOnDestroy;
        EXPECT_TRUE(pooled.count(reward)) << tag << " drops " << reward;
        EXPECT_TRUE(engine::Assets::FindPrefab(Content::PickupAddress(reward))) << reward;
    }
    // The loop proves only the tags that some obstacle drops, so these two are asked for by name.
    EXPECT_TRUE(pooled.count("GiftPickup"));
    EXPECT_TRUE(pooled.count("VFX_UnitPickupDestroy"));
}

TEST_F(PickupPrefabsTest, TheBombIsADraggedOneCellObjectThatShowsItsLevel) {
    const auto catalogue = SpriteCatalogue();
    GameObject* go = TheObjectPool::Get("Bomb", {0, 0, 0}, {}, true);
    ASSERT_NE(go, nullptr);
    auto* bomb = go->GetComponent<Tolvar::Bomb>();
    ASSERT_NE(bomb, nullptr);
    const auto* footprint = go->GetComponent<Tolvar::GridObject>();
    ASSERT_NE(footprint, nullptr);
    EXPECT_FALSE(footprint->bStatic);
    EXPECT_EQ(footprint->SizeInCells, engine::Vector2Int(1, 1));
    EXPECT_NE(go->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_NE(go->GetComponent<Tolvar::DragAndDrop>(), nullptr);
    ExpectCatalogued(*go, catalogue);
    auto* label = go->GetComponentInChildren<Tolvar::UIBomb>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->MyBomb.Get(), bomb);
    // No frame passes between the call and the check, so the label has to change within the level
    // update itself.
    bomb->UpdateLevel(7);
    EXPECT_EQ(label->LvlLabel->text, "7");

    // The blast and the puff go back on their own.
    for (const char* tag : {"VFX_Explosion", "VFX_UnitPickupDestroy"}) {
        GameObject* effect = TheObjectPool::Get(tag, {0, 0, 0}, {}, true);
        ASSERT_NE(effect, nullptr) << tag;
        ExpectCatalogued(*effect, catalogue);
        EXPECT_GT(effect->GetComponent<ZarnPlugin::PoolObject>()->Lifetime, 0) << tag;
    }
    Advance(1);
    // Searching backwards from position 0 can match only at the start of the name: "VFX_Explosion"
    // gives 0 and fails, while "Bomb" gives no match and passes. After one second no effect may
    // still be found.
    for (const auto* pooled : engine::FindObjectsOfType<ZarnPlugin::PoolObject>())
        EXPECT_NE(pooled->gameObject().name.rfind("VFX_", 0), 0u) << pooled->gameObject().name;
}

}  // namespace
