/*
 * Checks the pooled cell marker as the pool hands it out. The fixture makes a main camera and a
 * pool built from the marker's own row, and each test takes its markers through the same helper.
 * One test inspects a fresh marker's parts, one uses a marker, gives it back and sets it up a
 * second time, and one takes forty in a row.
 */
#include "game/content/grid_cell_indication_prefab.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/extension_methods.h"
#include "framework/pool/pool_object.h"
#include "framework/pool/the_object_pool.h"
#include "game/interface/grid_cell_indication.h"
#include "support/engine_fixture.h"
#include "support/math_print.h"
#include "support/ui_helpers.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Tolvar::GridCellIndication;
using ZarnPlugin::TheObjectPool;
using EState = GridCellIndication::EState;

class GridCellIndicationPoolTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::MakeMainCamera();
        engine::BuildScope scope;
        GameObject::Create("TheObjectPool")->AddComponent<TheObjectPool>()->Pools = {
            Tolvar::Content::GridCellIndicationPoolRow()};
    }
    // Null means either that the pool gave nothing or that the object lacks the component, so
    // tests assert on the result before they use it.
    static GridCellIndication* Take(Vector3 at) {
        GameObject* go = TheObjectPool::Get(Tolvar::Content::GridCellIndicationTag, at, {}, true);
        return go ? go->GetComponent<GridCellIndication>() : nullptr;
    }
};

TEST_F(GridCellIndicationPoolTest, TheTemplateIsAPooledFrameWithAnArrowInsideIt) {
    GridCellIndication* marker = Take({1, 2, 0});
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    EXPECT_NE(marker->GetComponent<ZarnPlugin::PoolObject>(), nullptr);
    ASSERT_TRUE(marker->Border);
    ASSERT_TRUE(marker->Arrow);
    // The nesting is marker, frame, arrow: turning or shifting the frame carries the arrow along
    // while the root stays where it was placed.
    EXPECT_EQ(marker->Border->gameObject().parent(), &marker->gameObject());
    EXPECT_EQ(marker->Arrow->gameObject().parent(), &marker->Border->gameObject());
    EXPECT_EQ(marker->Border->sprite, Tolvar::Content::CellFrameSprite);
    EXPECT_EQ(marker->Arrow->sprite, Tolvar::Content::CellArrowSprite);
    EXPECT_LT(marker->Arrow->transform().localPosition.y, -0.5f);  // below the frame, where turning aims it
    EXPECT_FALSE(marker->Arrow->gameObject().activeSelf());
    EXPECT_EQ(marker->StateColors.size(), 3u);
}

TEST_F(GridCellIndicationPoolTest, AMarkerTakenAgainIsSetUpAfresh) {
    auto* obstacle = &GameObject::Create("obstacle")->transform();
    obstacle->localPosition = {2, 0, 0};
    GridCellIndication* marker = Take({1, 0, 0});
    ASSERT_NE(marker, nullptr);
    // This use has a target one unit to the right, while the later one passes null, so a turn or
    // an arrow left over from here would show in the checks below.
    marker->BeginPlay({1, 0, 0}, {1, 1}, EState::PLACE_OBSTACLE, obstacle, -0.1f, 1);
    const int size = Tolvar::Content::GridCellIndicationPoolRow().Size;
    // With the marker above, Size objects are now out. The one returned next is then the only idle
    // one, which is why the following Take must yield the same pointer.
    for (int i = 1; i < size; ++i) ASSERT_NE(Take({}), nullptr);  // the rest are shown elsewhere
    ZarnPlugin::ExtensionMethods::CustomDestroy(&marker->gameObject());
    EXPECT_FALSE(marker->gameObject().activeSelf());

    GridCellIndication* again = Take({4, 4, 0});
    ASSERT_EQ(again, marker);
    again->BeginPlay({4, 4, 0}, {2, 2}, EState::MERGE, nullptr, -0.55f, 1);
    EXPECT_FALSE(again->Arrow->gameObject().activeSelf());
    EXPECT_EQ(again->Border->transform().localRotation, engine::Quaternion::identity());
    // A 2 by 2 footprint is centred half a cell beyond its first cell, (2 - 1) / 2 = 0.5 on x and
    // y, and z is the -0.55 passed in.
    EXPECT_EQ(again->Border->transform().localPosition, (Vector3{0.5f, 0.5f, -0.55f}));
    EXPECT_EQ(again->transform().position(), (Vector3{4, 4, 0}));
    EXPECT_EQ(again->Border->color, again->StateColors[0]);
}

TEST_F(GridCellIndicationPoolTest, ThePoolNeverRunsOutWhileAManyUnitLevelIsDragged) {
    for (int i = 0; i < 40; ++i) ASSERT_NE(Take({static_cast<float>(i), 0, 0}), nullptr) << i;
}

}  // namespace
