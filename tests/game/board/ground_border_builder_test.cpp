/*
 * Tests the builder that lays border rows below and above a board and dresses its cells with
 * ground blocks. Each test makes a board and waits for the borders, and most then run the ground
 * pass and inspect the container's children or the builder's block map. Builds and loads spread
 * over frames, so the helpers keep stepping frames. Records of placed objects go in before the
 * pass, because it must find the cells they have claimed.
 */
#include "game/board/ground_border_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/big_num_generator.h"
#include "game/board/environment_fixture.h"
#include "game/board/ground_block.h"
#include "game/board/obstacle.h"
#include "support/math_print.h"

namespace {

using engine::Vector2Int;
using envtest::EnvironmentTest;
using envtest::Record;
using Tolvar::GroundBlock;
using Tolvar::GroundBorderBuilder;
using EType = Tolvar::GridObject::EType;

class GroundBorderBuilderTest : public EnvironmentTest {
protected:
    // A failed assertion leaves only this helper, not the calling test. The listener adds to
    // builds for each board made, so a test making several must reset the count.
    void MakeBoardAndBuilder(Vector2Int size) {
        env = MakeBoard(size);
        builder = env->GBBuilder.Get();
        ASSERT_TRUE(builder);
        builder->EventOnBuildComplete.Add([this] { ++builds; });
    }
    // Gives up after 500 frames, so a build that never completes fails the assertion instead of
    // hanging. A count left over from an earlier board would end the wait at once.
    void BuildBorders() {
        builder->Build(env);
        for (int i = 0; i < 500 && builds == 0; ++i) Frame();
        ASSERT_EQ(builds, 1);
    }
    // Steps the builder's coroutine until it ends or 2000 frames are used up. Running out is not
    // reported here; the checks on the blocks must show it.
    void RunGroundPass() {
        const engine::Coroutine pass = builder->StartCoroutine(builder->AddGroundCells());
        for (int i = 0; i < 2000 && pass.IsRunning(); ++i) Frame();
        Frame();  // loads started by records arrive
    }
    // How many objects of each name stand under the ground-and-bounds container.
    std::map<std::string, int> Dressing() const {
        // Counts, not just names, so that a cell dressed twice shows up as 2.
        std::map<std::string, int> names;
        const engine::Transform* container = env->GroundBoundsContainer.Get();
        for (int i = 0; i < container->childCount(); ++i) ++names[container->GetChild(i)->gameObject().name];
        return names;
    }
    // Border blocks by the cell under their position.
    std::vector<Vector2Int> Borders(const std::string& name) const {
        std::vector<Vector2Int> cells;
        const engine::Transform* container = env->GroundBoundsContainer.Get();
        for (int i = 0; i < container->childCount(); ++i) {
            const engine::Transform* block = container->GetChild(i);
            if (block->gameObject().name != name) continue;
            // Without the origin offset the position is in board coordinates. Rounding absorbs
            // float noise, so 5.9999 gives 6 where a plain cast gives 5.
            const engine::Vector3 p = block->position() - engine::Vector3(env->Grid2D()->OriginOffset);
            cells.emplace_back(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
        }
        return cells;
    }
    const GroundBlock* BlockAt(Vector2Int cell) const {
        const auto it = builder->AllBlocks.find(cell);
        return it == builder->AllBlocks.end() ? nullptr : it->second.Get();
    }
    // Judged by the block's current tint. A cell without a block is neither enemy nor neutral, so
    // false here does not mean neutral.
    bool IsEnemy(Vector2Int cell) const {
        const GroundBlock* block = BlockAt(cell);
        return block && block->MF->color == block->EnemyGround.Tint;
    }
    bool IsNeutral(Vector2Int cell) const {
        const GroundBlock* block = BlockAt(cell);
        return block && block->MF->color == block->NeutralGround.Tint;
    }
    Tolvar::Obstacle* MakeObstacle(Vector2Int cell, Vector2Int size = {1, 1}) {
        Tolvar::GridObject* object = Put(env, cell, size, true, "obstacle");
        object->gameObject().AddComponent<Tolvar::BigNumGenerator>();
        return object->gameObject().AddComponent<Tolvar::Obstacle>();
    }

    Tolvar::Environment* env = nullptr;
    GroundBorderBuilder* builder = nullptr;
    int builds = 0;
};

// On 6 rows the bottom border sits at row 1 - height and the top one at 4 + height, so height 3
// gives -2 and 7. Columns advance by the border's width: 3 on 10 columns gives 0, 3, 6 and 9.
TEST_F(GroundBorderBuilderTest, BordersRunBelowAndAboveTheGridAtTheirStep) {
    const std::tuple<int, int, int> heights[] = {{2, -1, 6}, {3, -2, 7}, {1, 0, 5}};  // height, bottom row, top row
    for (const auto& [height, bottomRow, topRow] : heights) {
        // Each height starts from a fresh application and a zero count, or BuildBorders would not
        // wait.
        engine::Application::ResetForTests();
        builds = 0;
        MakeBoardAndBuilder({10, 6});
        builder->BottomBorderSize = {2, height};
        builder->TopBOrderSize = {3, height};
        BuildBorders();
        std::vector<Vector2Int> bottom, top;
        for (int x = 0; x < 10; x += 2) bottom.push_back({x, bottomRow});
        for (int x = 0; x < 10; x += 3) top.push_back({x, topRow});
        EXPECT_EQ(Borders("BottomBorderBlock"), bottom) << height;
        EXPECT_EQ(Borders("TopBorderBlock"), top) << height;
    }
}

// With 5 rows the pass fills y from -1 to 3, one block per cell. The loop goes on to row 4 to
// prove that the top row gets none.
TEST_F(GroundBorderBuilderTest, TheGroundPassDressesRowMinusOneToTheRowBelowTheTopOncePerCell) {
    MakeBoardAndBuilder({4, 5});
    BuildBorders();
    RunGroundPass();
    const auto names = Dressing();
    for (int x = 0; x < 4; ++x) {
        for (int y = -1; y <= 4; ++y) {
            const std::string name = "GroundBlock_" + std::to_string(x) + "," + std::to_string(y);
            EXPECT_EQ(names.contains(name) ? names.at(name) : 0, y < 4 ? 1 : 0) << name;
        }
    }
    EXPECT_TRUE(IsNeutral({2, 2}));
    EXPECT_EQ(BlockAt({2, 2})->transform().position(), Centre(env, {2, 2}));
}

// The gateway covers x 0 to 6 and y 12 to 13, but only the two ends of its lower row stay bare. A
// 2 x 2 cell holder keeps all four cells bare, while the cells next to it are dressed.
TEST_F(GroundBorderBuilderTest, GatewayPostsAndCellHoldersStayBare) {
    MakeBoardAndBuilder({7, 16});
    BuildBorders();
    builder->ValidateGroundBlock(Record(EType::BUILDING, "Gateway", {0, 12}, {7, 2}), nullptr);
    builder->ValidateGroundBlock(Record(EType::CELL_HOLDER, "CellHolder_2x2_0", {3, 4}, {2, 2}), nullptr);
    RunGroundPass();
    for (const Vector2Int bare : {Vector2Int{0, 12}, Vector2Int{6, 12}, Vector2Int{3, 4}, Vector2Int{4, 4}, Vector2Int{3, 5},
                                  Vector2Int{4, 5}})
        EXPECT_EQ(BlockAt(bare), nullptr) << bare.x << "," << bare.y;
    for (const Vector2Int dressed : {Vector2Int{1, 12}, Vector2Int{5, 12}, Vector2Int{0, 13}, Vector2Int{2, 4}, Vector2Int{5, 5}})
        EXPECT_TRUE(IsNeutral(dressed)) << dressed.x << "," << dressed.y;  // an unlocked gateway's ground is neutral
}

// An obstacle, or a building whose first text is LOCKED, gets enemy ground; PRODUCTION gets
// neutral. Raising the removal event turns the whole footprint of the removed obstacle: one cell
// for the rock, four for the 2 x 2 cover.
TEST_F(GroundBorderBuilderTest, ObstaclesAndLockedBuildingsStandOnEnemyGroundUntilCleared) {
    MakeBoardAndBuilder({7, 10});
    Tolvar::OnObstacleRemove removed;
    env->Hooks.ObstacleRemoveEvent = &removed;
    env->Hooks.ObstacleRemoveEventOwner = env;
    BuildBorders();

    Tolvar::Obstacle* rock = MakeObstacle({2, 2});
    builder->ValidateGroundBlock(Record(EType::OBSTACLE, "Obstacle_SOFT", {2, 2}), &rock->gameObject());
    auto lockedMine = Record(EType::BUILDING, "Mine", {4, 4}, {2, 2});
    lockedMine.AdditionalData = std::vector<std::string>{"LOCKED", "False", ""};
    Tolvar::Obstacle* cover = MakeObstacle({4, 4}, {2, 2});
    builder->ValidateGroundBlock(lockedMine, &cover->gameObject());
    auto openMine = Record(EType::BUILDING, "Mine", {0, 6}, {2, 2});
    openMine.AdditionalData = std::vector<std::string>{"PRODUCTION", "False", ""};
    builder->ValidateGroundBlock(openMine, &Put(env, {0, 6}, {2, 2}, true)->gameObject());
    RunGroundPass();

    EXPECT_TRUE(IsEnemy({2, 2}));
    for (const Vector2Int cell : {Vector2Int{4, 4}, Vector2Int{5, 4}, Vector2Int{4, 5}, Vector2Int{5, 5}}) EXPECT_TRUE(IsEnemy(cell));
    for (const Vector2Int cell : {Vector2Int{0, 6}, Vector2Int{1, 7}, Vector2Int{3, 3}}) EXPECT_TRUE(IsNeutral(cell));

    // The rock is cleared (and already destroyed when the removal is told): its ground turns
    // neutral, the locked mine's stays enemy until its covering obstacle goes.
    engine::Destroy(&rock->gameObject());
    removed.Raise(rock);
    EXPECT_TRUE(IsNeutral({2, 2}));
    EXPECT_TRUE(IsEnemy({4, 4}));
    removed.Raise(cover);
    for (const Vector2Int cell : {Vector2Int{4, 4}, Vector2Int{5, 4}, Vector2Int{4, 5}, Vector2Int{5, 5}}) EXPECT_TRUE(IsNeutral(cell));

    // A destroyed builder leaves the event.
    engine::DestroyImmediate(builder);
    EXPECT_TRUE(removed.Empty());
}

// Left to the game: a block still loading did not count as the cell's block for the records
// placed after it, so two records on one cell in a frame gave it two blocks.
TEST_F(GroundBorderBuilderTest, ACellNeverGetsASecondBlockWhileItsFirstIsLoading) {
    MakeBoardAndBuilder({7, 10});
    BuildBorders();
    Tolvar::Obstacle* cover = MakeObstacle({2, 2}, {2, 2});
    auto locked = Record(EType::BUILDING, "Mine", {2, 2}, {2, 2});
    locked.AdditionalData = std::vector<std::string>{"LOCKED"};
    builder->ValidateGroundBlock(locked, &cover->gameObject());
    // Asks for (2,2) again while the mine's block for it is still loading. One block must come
    // out, and its pending mark must be gone after the pass.
    builder->ValidateGroundBlock(Record(EType::OBSTACLE, "Obstacle_SOFT", {2, 2}), &cover->gameObject());
    EXPECT_TRUE(builder->IsBlockPending({2, 2}));
    // The pass starts in the same frame and meets a pending cell first.
    builder->ValidateGroundBlock(Record(EType::OBSTACLE, "Obstacle_SOFT", {0, -1}), nullptr);
    RunGroundPass();

    const auto names = Dressing();
    EXPECT_EQ(names.at("GroundBlock_2,2"), 1);
    EXPECT_EQ(names.at("GroundBlock_0,-1"), 1);
    EXPECT_TRUE(IsEnemy({2, 2}));
    // This record came without an object, so its type alone was enough to make the ground enemy.
    EXPECT_TRUE(IsEnemy({0, -1}));
    EXPECT_FALSE(builder->IsBlockPending({2, 2}));
}

TEST_F(GroundBorderBuilderTest, MissingBlocksLeaveHolesAndTheBuildStillCompletes) {
    MakeBoardAndBuilder({5, 5});
    // The folder is joined directly to the file name, so it must end in a slash. Failed loads must
    // leave no entries in AllBlocks, and BuildBorders still demands the completion event.
    builder->PrefabsFolder = "Assets/_Tolvar/Prefabs/Nowhere/";
    BuildBorders();
    RunGroundPass();
    EXPECT_TRUE(Dressing().empty());
    EXPECT_TRUE(builder->AllBlocks.empty());
    EXPECT_EQ(builder->PrefabPath, "Assets/_Tolvar/Prefabs/Nowhere/GroundBlock.prefab");
}

TEST_F(GroundBorderBuilderTest, ASecondBuildIsRefused) {
    MakeBoardAndBuilder({5, 5});
    BuildBorders();
    builder->Build(env);
    // Gives a second build time to show itself as extra border blocks or another completion.
    Advance(1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Ground and Bounds Building is alredy running!"), 1);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Borders("BottomBorderBlock").size(), 5u);
}

}  // namespace
