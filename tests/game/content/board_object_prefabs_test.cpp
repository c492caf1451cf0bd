/*
 * Checks that the board's templates can be found at the addresses the game forms and come out with
 * the right components, sprites and names. The fixture registers the obstacle, cell holder and
 * environment templates before each test; the tests then instantiate them by address, or build a
 * pool and a whole environment and look inside. Expected values are mostly written out by hand, so
 * a renamed tag, address or container shows up as a failure. The engine log is part of the result
 * in several tests: an unexpected error fails them.
 */
#include "game/content/board_object_prefabs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "framework/pool/pool_object.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/cell_obj_generator.h"
#include "game/board/environment.h"
#include "game/board/ground_block.h"
#include "game/board/ground_border_builder.h"
#include "game/board/obstacle.h"
#include "game/content/camera_rig.h"
#include "game/content/environment_prefabs.h"
#include "game/interface/ui_obstacle.h"
#include "support/engine_fixture.h"

namespace {

using Tolvar::EObstacleType;
using Tolvar::GridObject;
using Tolvar::Obstacle;
namespace Content = Tolvar::Content;

// Reads the catalogue as plain JSON from the source tree, so the result does not depend on the
// working directory. The parser throws if the file is missing or malformed, which the test
// framework reports as a failure.
nlohmann::json SpriteCatalogue() {
    std::ifstream in(std::string(TOLVAR_SOURCE_DIR) + "/data/sprites.json");
    return nlohmann::json::parse(in);
}

// Registers the templates afresh for each test and offers two helpers: one makes an object from an
// address, the other gathers the sprite ids below it.
class BoardObjectPrefabsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base comes first, so the engine fixture is ready before templates are registered
        // with it.
        EngineTest::SetUp();
        Content::RegisterBoardObjectPrefabs();
        Content::RegisterEnvironmentPrefabs();
    }
    // An unknown address records a failure and gives null instead of stopping, because ASSERT
    // cannot be used in a function that returns a value. Callers that go on to use the object
    // should check it.
    static engine::GameObject* Make(const std::string& address) {
        const engine::Prefab prefab = engine::Assets::FindPrefab(address);
        EXPECT_TRUE(prefab) << address;
        return prefab ? engine::Assets::Instantiate(prefab) : nullptr;
    }
    // Every sprite an object draws.
    static std::set<std::string> Sprites(const engine::GameObject& object) {
        // A set, so a sprite drawn by several renderers is looked up once.
        std::set<std::string> ids;
        for (const auto* renderer : object.GetComponentsInChildren<engine::SpriteRenderer>(true)) ids.insert(renderer->sprite);
        return ids;
    }
};

TEST_F(BoardObjectPrefabsTest, EveryObstacleTagTheLoaderFormsHasItsTemplate) {
    const auto catalogue = SpriteCatalogue();
    // Each row holds the tag, type, reward and glyph. The SOFT rows sample both sides of the
    // change from rock to tree between 5 and 6, then 11 and the last number, 20.
    const std::tuple<std::string, EObstacleType, const char*, const char*> kinds[] = {
        {"Obstacle_SOFT_1", EObstacleType::SOFT, "BigNumPickup", "🪨"},
        {"Obstacle_SOFT_5", EObstacleType::SOFT, "BigNumPickup", "🪨"},
        {"Obstacle_SOFT_6", EObstacleType::SOFT, "BigNumPickup", "🌳"},
        {"Obstacle_SOFT_11", EObstacleType::SOFT, "BigNumPickup", "🌲"},
        {"Obstacle_SOFT_20", EObstacleType::SOFT, "BigNumPickup", "🪵"},
        {"Obstacle_EGG", EObstacleType::EGG, "UnitPickup", "🥚"},
        {"Obstacle_HARD", EObstacleType::HARD, "HardPickup", "💎"},
        {"Obstacle_ELIXIR", EObstacleType::ELIXIR, "ElixirPickup", "🧪"},
        {"Obstacle_BOX", EObstacleType::BOX, "LootBoxPickup", "📦"},
    };
    for (const auto& [tag, type, reward, glyph] : kinds) {
        // The path is spelt out here instead of coming from ObstacleAddress, so a change in that
        // helper cannot hide a broken address.
        engine::GameObject* made = Make("Assets/_Tolvar/Prefabs/ObjectsOnTheMap/OBSTACLE/" + tag + ".prefab");
        ASSERT_TRUE(made) << tag;
        EXPECT_EQ(made->name, tag);
        const auto* object = made->GetComponent<GridObject>();
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->bStatic);
        EXPECT_EQ(object->SizeInCells, (engine::Vector2Int{1, 1}));
        const auto* obstacle = made->GetComponent<Obstacle>();
        ASSERT_TRUE(obstacle);
        EXPECT_TRUE(obstacle->BNGen) << tag;
        EXPECT_EQ(obstacle->ObstacleType, type) << tag;
        EXPECT_EQ(obstacle->SpawnOnDestroy, reward) << tag;
        EXPECT_TRUE(made->GetComponent<ZarnPlugin::PoolObject>());
        // An obstacle may draw several sprites. All of them must be in the catalogue, but one with
        // the expected glyph is enough.
        bool bGlyph = false;
        for (const std::string& id : Sprites(*made)) {
            // Must be an ASSERT: the catalogue is const, and indexing a const JSON object with a
            // missing key is undefined behaviour.
            ASSERT_TRUE(catalogue.contains(id)) << id;
            bGlyph = bGlyph || catalogue[id]["glyph"] == glyph;
        }
        EXPECT_TRUE(bGlyph) << tag << " shows " << glyph;
    }
    // Twenty numbered SOFT tags plus EGG, HARD, ELIXIR and BOX make 24. The next lines check that
    // each listed tag has a template and that SOFT stops at 20.
    EXPECT_EQ(Content::ObstacleTags().size(), 24u);
    for (const std::string& tag : Content::ObstacleTags()) EXPECT_TRUE(engine::Assets::FindPrefab(Content::ObstacleAddress(tag)));
    EXPECT_FALSE(engine::Assets::FindPrefab(Content::ObstacleAddress("Obstacle_SOFT_21")));
    EXPECT_TRUE(catalogue.contains(Content::ObstacleTimeSprite));
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST_F(BoardObjectPrefabsTest, TheBadgeShowsTheLevelTheLoaderGaveTheObstacle) {
    engine::GameObject* made = Make(Content::ObstacleAddress("Obstacle_SOFT_3"));
    auto* obstacle = made->GetComponent<Obstacle>();
    // The level is set before BeginPlay because the label is expected to show it once play has
    // begun.
    obstacle->Lvl = 3;
    obstacle->BeginPlay();
    ASSERT_TRUE(obstacle->UI);
    // UI is held through a more general type, so the cast both proves the widget is the obstacle
    // one and gives access to its label.
    const auto* widget = dynamic_cast<const Tolvar::UIObstacle*>(obstacle->UI.Get());
    ASSERT_TRUE(widget);
    const engine::Text* label = widget->LvlLabel.Get();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "3");
    // The number must not be a raycast target, or it could take taps meant for what lies behind
    // it.
    EXPECT_FALSE(label->raycastTarget);
}

// Ties the names the picker forms to the registered templates, so that no pick can ask for a cell
// holder that does not exist.
TEST_F(BoardObjectPrefabsTest, EveryCellHolderNameThePickerCanGiveHasItsTemplate) {
    auto* picker = engine::GameObject::Create("picker")->AddComponent<Tolvar::CellObjGenerator>();
    picker->CellAmount = Content::CellHolderVariantCounts();
    std::set<std::string> names;
    // Draws 200 names for each size, enough for every variant to have come up before the set is
    // compared exactly.
    for (int i = 0; i < 200; ++i)
        for (const engine::Vector2Int size : {engine::Vector2Int{1, 1}, engine::Vector2Int{2, 2}})
            names.insert(*picker->GetName("CellHolder", size));
    EXPECT_EQ(names, (std::set<std::string>{"CellHolder_1x1_0", "CellHolder_1x1_1", "CellHolder_1x1_2", "CellHolder_2x2_0",
                                            "CellHolder_2x2_1"}));
    for (const std::string& name : names) {
        engine::GameObject* made = Make(Content::CellHolderAddress(name));
        ASSERT_TRUE(made);
        EXPECT_TRUE(made->GetComponent<GridObject>()->bStatic);
        // "CellHolder_" is 11 characters long, so index 11 is the width digit: for
        // CellHolder_2x2_1 it is '2', and '2' - '0' gives 2.
        EXPECT_EQ(made->GetComponent<GridObject>()->SizeInCells.x, name[11] - '0');
    }
    // A size without holders gives no name and logs one error, so callers must test the result
    // before dereferencing it.
    EXPECT_FALSE(picker->GetName("CellHolder", {3, 3}));
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Wrong Size! 8 for CellHolder"), 1);
    EXPECT_EQ(*picker->GetName("CellHolder", {1, 2}), "CellHolder_1x2_0");  // no variants counted: variant 0
}

TEST_F(BoardObjectPrefabsTest, ObstaclePoolRowsBuildAGrowingPoolPerTag) {
    auto* pool = engine::GameObject::Create("Pool");
    {
        // The camera rig and the pool's rows are both put in place within this scope; the pool is
        // used only after it closes.
        engine::BuildScope scope;
        Content::BuildCameraRig(*pool);  // the pool looks for the main camera
        pool->AddComponent<ZarnPlugin::TheObjectPool>()->Pools = Content::ObstaclePoolRows();
    }
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    for (const std::string& tag : Content::ObstacleTags()) {
        ASSERT_TRUE(ZarnPlugin::TheObjectPool::Has(tag)) << tag;
        for (int i = 0; i < 13; ++i) {  // past every row's size: the pool grows
            // Nothing taken is given back, so each round needs a further object of the same tag.
            engine::GameObject* taken = ZarnPlugin::TheObjectPool::Get(tag, true);
            ASSERT_TRUE(taken) << tag << " " << i;
            EXPECT_EQ(taken->name, tag);
        }
    }
}

TEST_F(BoardObjectPrefabsTest, TheBoardEnvironmentFindsItsContainersAndDressing) {
    auto* gameMode = engine::GameObject::Create("GameMode");
    Tolvar::Environment* env = nullptr;
    {
        engine::BuildScope scope;
        Content::BuildCameraRig(*gameMode);
        env = Content::BuildBoardEnvironment(*gameMode);
    }
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    // The environment must be a child named Environment of the object passed in, not a separate
    // root.
    EXPECT_EQ(&env->gameObject(), &gameMode->transform().Find("Environment")->gameObject());
    const std::pair<engine::Ref<engine::Transform>, const char*> containers[] = {
        {env->UnitsContainer, "Units"},   {env->BuildingsContainer, "Buildings"}, {env->ObstaclesContainer, "Obstacles"},
        {env->PickupsContainer, "Pickups"}, {env->OtherContainer, "Other"},     {env->DecorContainer, "Decor"},
        {env->GroundBoundsContainer, "GroundBounds"},
    };
    for (const auto& [container, name] : containers) {
        ASSERT_TRUE(container) << name;
        EXPECT_EQ(container->gameObject().name, name);
        // The containers sit directly under the environment, with no object in between.
        EXPECT_EQ(container->parent(), &env->transform());
    }
    EXPECT_TRUE(env->GBBuilder);
    EXPECT_TRUE(env->CamMovement);
    ASSERT_TRUE(env->CellObjGenerator);
    // The same counts feed the picker test above, so the board's own picker can only give names
    // covered there.
    EXPECT_EQ(env->CellObjGenerator->CellAmount, Content::CellHolderVariantCounts());
    // The builder joins its folder and a file name to form an address; the result must equal the
    // registered constant exactly, including the slash.
    EXPECT_EQ(env->GBBuilder->PrefabsFolder + "GroundBlock.prefab", Content::GroundBlockAddress);

    // The dressing: ground neutral when made, enemy darker; border blocks darker still.
    engine::GameObject* ground = Make(Content::GroundBlockAddress);
    const auto* block = ground->GetComponent<Tolvar::GroundBlock>();
    ASSERT_TRUE(block && block->MF);
    EXPECT_EQ(block->MF->color, block->NeutralGround.Tint);
    // Sums the three colour channels and ignores alpha: (0.5, 0.4, 0.2) gives 1.1. It is good
    // enough for ordering tints, not a perceptual measure.
    const auto brightness = [](engine::Color c) { return c.r + c.g + c.b; };
    EXPECT_GT(block->NeutralGround.Tint.g, block->NeutralGround.Tint.r);  // green
    EXPECT_GT(block->EnemyGround.Tint.r, block->EnemyGround.Tint.b);      // brown
    EXPECT_LT(brightness(block->EnemyGround.Tint), brightness(block->NeutralGround.Tint));
    for (const char* address : {Content::BottomBorderBlockAddress, Content::TopBorderBlockAddress}) {
        engine::GameObject* border = Make(address);
        ASSERT_TRUE(border);
        // Both border tints are compared with the neutral ground's tint.
        EXPECT_LT(brightness(border->GetComponent<engine::SpriteRenderer>()->color), brightness(block->NeutralGround.Tint));
    }
}

}  // namespace
