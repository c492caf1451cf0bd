/*
 * Checks the templates that the unit content code builds in code: the pooled unit, egg, cell
 * marker and two merge effects, the separate look for each unit level, and the controller that
 * launches eggs. The fixture fills an object pool with the content rows, and its tests take
 * instances out by tag and inspect their components. The looks are tested without the fixture,
 * through the asset registry and the sprite catalogue. The last test builds a camera rig and
 * controller of its own and moves the camera to see the launch point follow.
 */
#include "game/content/unit_prefabs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/box_collider.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/pool/pool_object.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/drag_and_drop.h"
#include "game/board/grid_object.h"
#include "game/board/unit.h"
#include "game/board/unit_controller.h"
#include "game/board/unit_pickup.h"
#include "game/board/unit_visual.h"
#include "framework/core/extension_methods.h"
#include "game/content/camera_rig.h"
#include "game/interface/board_effect.h"
#include "game/interface/pulse_effect.h"
#include "game/interface/grid_cell_indication.h"
#include "game/interface/ui_unit.h"
#include "support/engine_fixture.h"
#include "support/ui_helpers.h"

namespace {

using engine::GameObject;
using ZarnPlugin::TheObjectPool;

// Every test here starts with a main camera and a pool already filled from UnitPoolRows.
class UnitPrefabsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::MakeMainCamera();
        // The scope stays open until the end of SetUp, so Pools is assigned before it closes.
        engine::BuildScope scope;
        GameObject::Create("TheObjectPool")->AddComponent<TheObjectPool>()->Pools = Tolvar::Content::UnitPoolRows();
    }
};

TEST_F(UnitPrefabsTest, EveryRowBuildsAPooledTemplate) {
    // Asked before anything is taken out, so this covers errors logged while the pool itself was
    // being set up.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    for (const char* tag : {"Unit", "UnitPickup", "GridCellIndication", "VFX_MergeAvailable", "VFX_UnitMerge"}) {
        // Each tag has to match a row of UnitPoolRows exactly. The PoolObject check below shows
        // that the instance carries the component the pool works with.
        GameObject* go = TheObjectPool::Get(tag, {1, 2, 0}, {}, true);
        ASSERT_NE(go, nullptr) << tag;
        EXPECT_NE(go->GetComponent<ZarnPlugin::PoolObject>(), nullptr) << tag;
    }
    EXPECT_NE(TheObjectPool::Get("GridCellIndication")->GetComponent<Tolvar::GridCellIndication>(), nullptr);
}

TEST_F(UnitPrefabsTest, TheUnitIsAMovableOneCellObjectWithItsVisualParentAndLevelBadge) {
    GameObject* go = TheObjectPool::Get("Unit", {0, 0, 0}, {}, true);
    ASSERT_NE(go, nullptr);
    auto* unit = go->GetComponent<Tolvar::Unit>();
    auto* footprint = go->GetComponent<Tolvar::GridObject>();
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(footprint, nullptr);
    EXPECT_FALSE(footprint->bStatic);
    // The footprint is one cell and not static, which is what lets the board treat the unit as a
    // piece that can be moved from cell to cell.
    EXPECT_EQ(footprint->SizeInCells, engine::Vector2Int(1, 1));
    EXPECT_NE(go->GetComponent<engine::BoxCollider>(), nullptr);
    auto* drag = go->GetComponent<Tolvar::DragAndDrop>();
    ASSERT_NE(drag, nullptr);
    EXPECT_LT(drag->Offset.z, 0);  // carried in front of the board
    EXPECT_LT(drag->Offset.y, 0.5f);  // but still over the cell under the finger
    ASSERT_TRUE(unit->VisualParent);
    // The visual parent must be a direct child of the unit, so whatever hangs under it moves along
    // when the unit is dragged.
    EXPECT_EQ(unit->VisualParent->parent(), &go->transform());
    EXPECT_EQ(unit->Lvl, 1);
    EXPECT_EQ(unit->CurrentState, Tolvar::Unit::EState::NEW);

    auto* badge = go->GetComponentInChildren<Tolvar::UIUnit>();
    ASSERT_NE(badge, nullptr);
    // The badge must point at this very instance. A link left on the template would show another
    // unit's level.
    EXPECT_EQ(badge->MyUnit.Get(), unit);
    ASSERT_TRUE(badge->LvlLabel);
    EXPECT_EQ(badge->GetComponent<engine::Canvas>()->renderMode, engine::Canvas::RenderMode::WorldSpace);
    // The label is read with no frame in between, so UpdateLevel has to reach the badge at once
    // and not on the next update.
    unit->UpdateLevel(17);
    EXPECT_EQ(badge->LvlLabel->text, "17");
}

TEST_F(UnitPrefabsTest, TheEggIsAOneCellPickupThatHatchesUnitsOfItsLevel) {
    GameObject* go = TheObjectPool::Get("UnitPickup", {0, 0, 0}, {}, true);
    ASSERT_NE(go, nullptr);
    auto* egg = go->GetComponent<Tolvar::UnitPickup>();
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->UnitLevel, 1);
    // 0.5 is held exactly by a float. This and the level of 1 are the values an egg has straight
    // from the pool, before anything configures it.
    EXPECT_FLOAT_EQ(egg->ObstacleUnitLvlModifier, 0.5f);
    EXPECT_EQ(go->GetComponent<Tolvar::GridObject>()->SizeInCells, engine::Vector2Int(1, 1));
    EXPECT_NE(go->GetComponent<engine::BoxCollider>(), nullptr);
    // The egg may be drawn from several sprites, so one match among the children is enough.
    bool eggSprite = false;
    for (auto* sprite : go->GetComponentsInChildren<engine::SpriteRenderer>())
        eggSprite = eggSprite || sprite->sprite == Tolvar::Content::EggSprite;
    EXPECT_TRUE(eggSprite);
}

// Both effects start together and share one clock, which shows the difference: at 0.3 s both are
// visible, at 0.8 s the burst is gone, and at 3.8 s the pulse is still there.
TEST_F(UnitPrefabsTest, TheMergeBurstGoesBackOnItsOwnAndThePulseStaysUntilHidden) {
    GameObject* burst = TheObjectPool::Get("VFX_UnitMerge", {0, 0, 0}, {}, true);
    GameObject* pulse = TheObjectPool::Get("VFX_MergeAvailable", {0, 0, 0}, {}, true);
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(pulse, nullptr);
    auto* glow = pulse->GetComponent<Tolvar::PulseEffect>();
    ASSERT_NE(glow, nullptr);
    ASSERT_TRUE(glow->Look);
    Advance(0.3);
    EXPECT_TRUE(burst->activeSelf());
    // The scale has left its resting value of 1 by now, which shows that the pulse is really
    // moving before its limits are tested.
    EXPECT_GT(glow->Look->transform().localScale.x, 1.f);
    Advance(0.5);
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_TRUE(pulse->activeSelf());
    Advance(3);
    EXPECT_TRUE(pulse->activeSelf());
    // The moment within the pulse is not fixed here, so only its range is checked: from 1 up to
    // EndScale, with a small allowance for rounding.
    const float swell = glow->Look->transform().localScale.x;
    EXPECT_GE(swell, 1.f);
    EXPECT_LE(swell, glow->EndScale + 1e-4f);
    // Given back and shown again, it starts from rest.
    ZarnPlugin::ExtensionMethods::CustomDestroy(pulse);
    // glow is not fetched again, so the next check relies on the pool handing out the instance
    // that was just returned. It also runs before any frame, while the scale should still be
    // exactly 1.
    pulse = TheObjectPool::Get("VFX_MergeAvailable", {0, 0, 0}, {}, true);
    EXPECT_EQ(glow->Look->transform().localScale.x, 1.f);
}

TEST(UnitLooks, EveryLevelUpToTheLastHasItsOwnLookGlyphAndTint) {
    // This test has no fixture, so it empties the asset registry itself, here and again at the
    // end, to keep looks from leaking between tests.
    engine::Assets::Reset();
    Tolvar::Content::RegisterUnitLooks();
    const engine::SpriteCatalogue catalogue = engine::SpriteCatalogue::Load();
    ASSERT_GE(Tolvar::Content::UnitLookLevels, 20);
    // Sets drop repeats, so their final size tells whether two levels share a look. With 20 levels
    // and one repeated glyph the set would hold 19.
    std::set<std::string> glyphs;
    std::set<std::tuple<float, float, float>> tints;
    // Levels count from 1 and the last one is included, unlike an index.
    for (int level = 1; level <= Tolvar::Content::UnitLookLevels; ++level) {
        SCOPED_TRACE(level);
        const engine::Prefab prefab = engine::Assets::FindPrefab(Tolvar::Content::UnitLookAddress(level));
        ASSERT_TRUE(prefab);
        GameObject* look = engine::Assets::Instantiate(prefab);
        ASSERT_NE(look->GetComponent<Tolvar::UnitVisual>(), nullptr);
        auto* sprite = look->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sprite, Tolvar::Content::UnitLookSprite(level));
        const engine::SpriteLook* art = catalogue.Find(sprite->sprite);
        ASSERT_NE(art, nullptr);
        EXPECT_FALSE(art->glyph.empty());
        glyphs.insert(art->glyph);
        // Only the three colour channels count. Two tints that differ in nothing but alpha would
        // be taken as the same.
        tints.insert({art->tint.r, art->tint.g, art->tint.b});
        // Removed at once and not at the end of a frame, since no frames run here.
        engine::DestroyImmediate(look);
    }
    EXPECT_EQ(glyphs.size(), static_cast<std::size_t>(Tolvar::Content::UnitLookLevels));
    EXPECT_EQ(tints.size(), static_cast<std::size_t>(Tolvar::Content::UnitLookLevels));
    for (const char* id : {Tolvar::Content::EggSprite, Tolvar::Content::MergeSparkleSprite})
        EXPECT_NE(catalogue.Find(id), nullptr) << id;
    // One level past the last must have no prefab, so the constant and the registered looks end at
    // the same level.
    EXPECT_FALSE(engine::Assets::FindPrefab(Tolvar::Content::UnitLookAddress(Tolvar::Content::UnitLookLevels + 1)));
    engine::Assets::Reset();
}

}  // namespace

namespace {

TEST_F(UnitPrefabsTest, EggsFlyFromTheBottomOfTheScreenWhereverTheBoardIsScrolled) {
    GameObject* mode = GameObject::Create("GameMode");
    Tolvar::UnitController* controller = nullptr;
    {
        // The rig comes before the controller, and both are finished before the inner block closes
        // the scope and the checks begin.
        engine::BuildScope scope;
        Tolvar::Content::BuildCameraRig(*mode);
        controller = Tolvar::Content::BuildUnitController(*mode);
    }
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->gameObject().parent(), mode);
    ASSERT_TRUE(controller->UnitSpawnerPickupInitialLocation);
    // The path is relative to the mode object, so this also fixes the names and nesting the rig
    // must use.
    engine::Transform* camera = mode->transform().Find("Cameras/Main Camera");
    ASSERT_NE(camera, nullptr);
    // Two camera heights tell a launch point that follows the camera from one fixed in the world.
    // At height 0 it lies at y = -6, at height 9 at y = 3.
    for (const float height : {0.f, 9.f}) {
        camera->SetPosition({-0.5f, height, -10});
        const engine::Vector3 from = controller->UnitSpawnerPickupInitialLocation->position();
        // The camera stands at z = -10, yet the eggs start on the board's plane at 0.
        EXPECT_FLOAT_EQ(from.z, 0.f);
        EXPECT_FLOAT_EQ(from.y, height - 6.f);
        EXPECT_FLOAT_EQ(from.x, -0.5f);
    }
    EXPECT_NE(controller->EggAppearRotation, engine::Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(controller->EggApeartime, 0.5f);
}

}  // namespace
