/*
 * Checks the building templates from their addresses up to a mine that really produces. The
 * fixture registers the templates; the first tests instantiate each one and look at its type,
 * footprint, widget, covering obstacle and sprites, while the later ones look into the mine and
 * level gate, check the authored level data against the forge's size, and run the pooled effects
 * through time. The last test joins template, building table, game state and controller, and there
 * the order of the setup steps matters.
 */
#include "game/content/building_prefabs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "framework/json/json.h"
#include "framework/pool/pool_object.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/big_num_generator.h"
#include "game/board/building_controller.h"
#include "game/board/forge.h"
#include "game/board/gateway.h"
#include "game/board/grid_object.h"
#include "game/board/level_gate.h"
#include "game/board/level_records.h"
#include "game/board/loop_tween_animation.h"
#include "game/board/mine.h"
#include "game/board/mine_animation.h"
#include "game/board/obstacle.h"
#include "game/core/all_levels_so.h"
#include "game/core/buildings_so.h"
#include "game/core/configs.h"
#include "game/core/game_state.h"
#include "game/interface/ui_building.h"
#include "game/interface/ui_gateway.h"
#include "game/interface/ui_level_gate.h"
#include "game/interface/ui_mine.h"
#include "game/interface/ui_obstacle.h"
#include "game/interface/board_effect.h"
#include "support/engine_fixture.h"
#include "support/ui_helpers.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector2Int;
using Tolvar::Building;
using EState = Building::EState;


// Registers the building templates before each test. Its helpers make a building from an address
// and load the sprite catalogue from the source tree.
class BuildingPrefabsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tolvar::Content::RegisterBuildingPrefabs();
    }

    // Gives the object's Building component, which may be any derived kind, so tests cast it to
    // the one they need. A missing template is recorded as a failure and gives null; callers
    // assert before using the result.
    static Building* Instantiate(const std::string& address) {
        const engine::Prefab prefab = engine::Assets::FindPrefab(address);
        EXPECT_TRUE(prefab) << address;
        if (!prefab) return nullptr;
        GameObject* made = engine::Assets::Instantiate(prefab);
        return made ? made->GetComponent<Building>() : nullptr;
    }

    // Reads the file directly and parses it, so the lookups use the catalogue as authored and not
    // what the engine may have loaded.
    static engine::SpriteCatalogue Sprites() {
        std::string text;
        std::string error;
        const auto path = std::filesystem::path(TOLVAR_SOURCE_DIR) / "data/sprites.json";
        EXPECT_TRUE(ZarnPlugin::ReadTextFile(path, text, &error)) << error;
        return engine::SpriteCatalogue::Parse(text);
    }
};

TEST_F(BuildingPrefabsTest, EachBuildingHasItsTemplateAtTheAddressTheLoaderForms) {
    // One row per building: its address, its kind, its size in cells and whether an obstacle
    // covers it at first. The forge alone starts uncovered.
    const struct {
        const char* address;
        const char* kind;
        Vector2Int size;
        bool bCovered;
    } cases[] = {
        {"Assets/_Tolvar/Prefabs/ObjectsOnTheMap/BUILDING/Forge.prefab", "Forge", {3, 2}, false},
        {"Assets/_Tolvar/Prefabs/ObjectsOnTheMap/BUILDING/Mine.prefab", "Mine", {2, 2}, true},
        {"Assets/_Tolvar/Prefabs/ObjectsOnTheMap/BUILDING/Gateway.prefab", "Gateway", {7, 2}, true},
        {"Assets/_Tolvar/Prefabs/ObjectsOnTheMap/BUILDING/LevelGate.prefab", "LevelGate", {3, 2}, true},
    };
    // Keeps the table complete: a building added to the content without a row here fails at once.
    ASSERT_EQ(Tolvar::Content::BuildingAddresses().size(), std::size(cases));
    for (const auto& c : cases) {
        // Cleared for each case, so the error count further down belongs to this building and not
        // to an earlier one.
        log->Clear();
        Building* B = Instantiate(c.address);
        ASSERT_NE(B, nullptr) << c.address;
        EXPECT_EQ(B->gameObject().name, c.kind);
        // Works out the kind from the C++ type, separately from the object's name checked above.
        // If no cast succeeds the text stays empty and the comparison fails.
        const std::string kind = dynamic_cast<Tolvar::Forge*>(B)       ? "Forge"
                                 : dynamic_cast<Tolvar::Mine*>(B)      ? "Mine"
                                 : dynamic_cast<Tolvar::Gateway*>(B)   ? "Gateway"
                                 : dynamic_cast<Tolvar::LevelGate*>(B) ? "LevelGate"
                                                                       : "";
        EXPECT_EQ(kind, c.kind);
        const auto* footprint = B->GetComponent<Tolvar::GridObject>();
        ASSERT_NE(footprint, nullptr);
        EXPECT_TRUE(footprint->bStatic);
        EXPECT_EQ(footprint->SizeInCells, c.size) << c.kind;
        EXPECT_TRUE(B->BNGen) << c.kind;
        const Tolvar::Obstacle* cover = B->GetCoveringObstacle();
        // Checked both ways: a covered building must have its obstacle, and the forge must not
        // have one.
        EXPECT_EQ(cover != nullptr, c.bCovered) << c.kind;
        // A reward would take the building's anchor cell.
        EXPECT_TRUE(!cover || cover->SpawnOnDestroy.empty()) << c.kind;
        // Each building carries the widget of its kind, and a covered one's obstacle panel is
        // its covering obstacle's widget.
        EXPECT_EQ(log->Count(LogLevel::Error), 0) << c.kind;
        const Tolvar::IBuildingWidget* widget = B->UI.Get();
        ASSERT_NE(widget, nullptr) << c.kind;
        // Same approach as for the building: the widget's own type decides, so a mine carrying a
        // forge's widget would be caught.
        const std::string widgetKind = dynamic_cast<const Tolvar::UIForge*>(widget)       ? "Forge"
                                       : dynamic_cast<const Tolvar::UIMine*>(widget)      ? "Mine"
                                       : dynamic_cast<const Tolvar::UIGateway*>(widget)   ? "Gateway"
                                       : dynamic_cast<const Tolvar::UILevelGate*>(widget) ? "LevelGate"
                                                                                          : "";
        EXPECT_EQ(widgetKind, c.kind);
        if (cover) {
            // Must be an ASSERT, since the next two lines go through this pointer.
            ASSERT_TRUE(cover->UI) << c.kind;
            EXPECT_EQ(cover->UI->gameObject().name, "ObstaclePanel") << c.kind;
            // The panel hangs directly under the building's widget, so it belongs to the same
            // piece of interface.
            EXPECT_EQ(cover->UI->gameObject().parent(), &widget->gameObject()) << c.kind;
        }
    }
}

// Gathers sprite ids from renderers, from fields holding looks not yet shown and from pooled
// effects, then looks each one up in the catalogue.
TEST_F(BuildingPrefabsTest, EverySpriteATemplateShowsIsInTheCatalogue) {
    const engine::SpriteCatalogue catalogue = Sprites();
    std::set<std::string> used;
    for (const std::string& address : Tolvar::Content::BuildingAddresses()) {
        Building* B = Instantiate(address);
        ASSERT_NE(B, nullptr);
        for (const auto* renderer : B->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            used.insert(renderer->sprite);
        // A mine changes its picture as its state changes, so its renderers do not show all its
        // sprites at this point. The open, closed, destroyed and moving part ids are taken from
        // the fields instead.
        if (const auto* mine = dynamic_cast<Tolvar::Mine*>(B)) {
            used.insert(mine->MineOpenMeshes.begin(), mine->MineOpenMeshes.end());
            used.insert(mine->MineClosedMesh);
            used.insert(mine->MineDestroyedMesh);
            used.insert(mine->MAnim->CommonMovingPartMeshes.begin(), mine->MAnim->CommonMovingPartMeshes.end());
        }
    }
    for (const ZarnPlugin::Pool& row : Tolvar::Content::BuildingEffectPoolRows()) {
        // The first prefab of each row stands for the row; further ones would not be looked at.
        GameObject* effect = engine::Assets::Instantiate(row.Prefabs.front());
        for (const auto* renderer : effect->GetComponentsInChildren<engine::SpriteRenderer>(true))
            used.insert(renderer->sprite);
    }
    // Protects against an empty pass: if the gathering broke, the loop below would have little or
    // nothing to check.
    EXPECT_GE(used.size(), 15u);
    for (const std::string& sprite : used) EXPECT_NE(catalogue.Find(sprite), nullptr) << sprite;
}

TEST_F(BuildingPrefabsTest, EveryMineIndexHasItsOpenedLookAndMovingPart) {
    // Position 1 in the address list is the mine. The cast and ASSERT below stop the test if that
    // order changes.
    Building* B = Instantiate(Tolvar::Content::BuildingAddresses()[1]);
    auto* mine = dynamic_cast<Tolvar::Mine*>(B);
    ASSERT_NE(mine, nullptr);
    // Both card kinds are tried with every index, because the card requirement and the index are
    // the inputs set before the look is asked for.
    for (const char* card : {"COMMON,1", "UNCOMMON,1"}) {
        mine->CardRequirements = card;
        for (int index = 1; index <= Tolvar::Content::MineIndexes; ++index) {
            mine->BuildingIndex = index;
            // The look is a position in MineOpenMeshes, so it must be at least 0 and below the
            // list's size before it is used as an index.
            const int look = mine->GetMeshIndex();
            ASSERT_GE(look, 0);
            ASSERT_LT(look, static_cast<int>(mine->MineOpenMeshes.size())) << card << index;
            EXPECT_FALSE(mine->MineOpenMeshes[static_cast<std::size_t>(look)].empty());
            // Building indexes start at 1 but the list starts at 0: index 1 uses slot 0, so the
            // list needs at least MineIndexes entries.
            ASSERT_LT(index - 1, static_cast<int>(mine->MAnim->CommonMovingPartMeshes.size()));
        }
    }
    ASSERT_TRUE(mine->MAnim->CommonAnimation);
    ASSERT_EQ(mine->MAnim->UncommonAnimations.size(), 1u);
    EXPECT_TRUE(mine->MAnim->GoldFillGO && mine->MAnim->VFX && mine->MAnim->ProductionVFX);
    // The gold fill exists from the start but is hidden in a freshly made mine.
    EXPECT_FALSE(mine->MAnim->GoldFillGO->activeSelf());
    ASSERT_TRUE(mine->VisualTransform && mine->MineBaseMeshF && mine->Light);
    EXPECT_EQ(mine->MAnim->transform().parent(), mine->VisualTransform.Get());  // mirrored with the visual
}

TEST_F(BuildingPrefabsTest, TheLevelGateHasItsFigureAndWallsAcrossItsRow) {
    // Position 3 in the address list is the level gate; a different building there would make the
    // cast null and stop the test.
    auto* gate = dynamic_cast<Tolvar::LevelGate*>(Instantiate(Tolvar::Content::BuildingAddresses()[3]));
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->Anim);
    EXPECT_EQ(gate->Anim->stateClips.size(), 2u);
    EXPECT_TRUE(gate->CageMesh && gate->CageMeshUnlocked);
    // Both cage meshes are present in the template, and the unlocked one starts hidden.
    EXPECT_FALSE(gate->CageMeshUnlocked->activeSelf());
    // The gate spans columns 2 to 4 of the authored seven; the walls take the rest of its row.
    std::set<int> columns = {2, 3, 4};
    for (const auto& wall : gate->ObstacledGridObjects) {
        ASSERT_TRUE(wall);
        EXPECT_TRUE(wall->bStatic);
        // Walks the columns a wall covers, from its left cell up to but not including x plus
        // width: a wall at x 5 two cells wide adds 5 and 6. insert reports false for a column
        // already taken, so a wall overlapping the gate or another wall fails.
        for (int x = wall->CurrentGridPos.x; x < wall->CurrentGridPos.x + wall->SizeInCells.x; ++x)
            EXPECT_TRUE(columns.insert(x).second) << x;
    }
    // The exact set shows that the row has no gap and that no wall reaches beyond columns 0 to 6.
    EXPECT_EQ(columns, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

// A passed gateway keeps its lowest row and the forge moves onto it: the forge must fit within
// the rows the gateway held, so it never lands on anything placed beyond the gateway.
TEST_F(BuildingPrefabsTest, EveryAuthoredForgeFitsTheRowsOfEveryGatewayItMovesTo) {
    Tolvar::AllLevelsSO levels;
    std::string error;
    const auto path = std::filesystem::path(TOLVAR_SOURCE_DIR) / "data/config/levels.json";
    ASSERT_TRUE(ZarnPlugin::LoadJsonFile(path, levels, &error)) << error;
    // Holds plain pointers into levels, which owns the data and must stay alive as long as this
    // list is used.
    std::vector<const Tolvar::FLevelEnvironment*> all;
    for (const auto& level : levels.Levels) all.push_back(level.get());
    // The levels used for procedural generation follow the same rule, so they are checked together
    // with the fixed ones.
    for (const auto& level : levels.ProcGeneratedLevels) all.push_back(level.get());
    int gateways = 0;
    for (const Tolvar::FLevelEnvironment* level : all) {
        // Found in a first pass, because the gateways may come before the forge in the object
        // list. If several forges were listed, the last would be used.
        const Tolvar::FLevelEnvironment::FLevelObject* forge = nullptr;
        for (const auto& object : level->Objects)
            if (object.UID == "Forge") forge = &object;
        ASSERT_NE(forge, nullptr);
        if (!forge) continue;
        for (const auto& object : level->Objects) {
            if (object.UID != "Gateway") continue;
            ++gateways;
            // The forge may not be taller than the gateway and must lie within its columns. For
            // example, a 3x2 forge at x 2 and a 7x2 gateway at x 0 pass: 2 <= 2, 2 >= 0 and 2 + 3
            // <= 7.
            EXPECT_LE(forge->Size.y, object.Size.y);
            EXPECT_GE(forge->GridPosition.x, object.GridPosition.x);
            EXPECT_LE(forge->GridPosition.x + forge->Size.x, object.GridPosition.x + object.Size.x);
        }
    }
    // Without at least one gateway the comparisons above would never run and the test would prove
    // nothing.
    EXPECT_GT(gateways, 0);
}

TEST_F(BuildingPrefabsTest, TheEffectsComeFromThePoolAndBurstAfreshEachTime) {
    // The camera comes before the pool, which looks for the main camera.
    testsupport::MakeMainCamera();
    {
        engine::BuildScope scope;
        GameObject::Create("TheObjectPool")->AddComponent<ZarnPlugin::TheObjectPool>()->Pools =
            Tolvar::Content::BuildingEffectPoolRows();
    }
    for (const char* tag : {"VFX_MineCollect", "VFX_LevelGateUnlocked"}) {
        // Taken at a position away from the origin, while the checks below read the look's local
        // position, so where the effect stands does not affect them.
        GameObject* effect = ZarnPlugin::TheObjectPool::Get(tag, {1, 2, 0}, engine::Quaternion::identity(), true);
        ASSERT_NE(effect, nullptr) << tag;
        auto* burst = effect->GetComponent<Tolvar::BoardEffect>();
        ASSERT_NE(burst, nullptr);
        ASSERT_TRUE(burst->Look);
        // Half a second in, the look must have risen above its start. One more second, 1.5 in all,
        // must take the effect past its lifetime.
        Advance(0.5);
        EXPECT_GT(burst->Look->transform().localPosition.y, 0.f) << tag;
        Advance(1);
        EXPECT_FALSE(effect->activeSelf()) << tag;  // given back after its lifetime
        // The pool may hand back the object just used, so height and alpha must be back at their
        // starting values, 0 and 1, and not left where the last burst ended.
        GameObject* again = ZarnPlugin::TheObjectPool::Get(tag, {0, 0, 0}, engine::Quaternion::identity(), true);
        ASSERT_NE(again, nullptr);
        auto* second = again->GetComponent<Tolvar::BoardEffect>();
        EXPECT_FLOAT_EQ(second->Look->transform().localPosition.y, 0.f) << tag;
        EXPECT_FLOAT_EQ(second->Look->color.a, 1.f) << tag;
    }
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// The authored mine from cover to production, as a level plays it.
TEST_F(BuildingPrefabsTest, TheAuthoredMineGoesFromClosedToWorking) {
    testsupport::MakeMainCamera();
    {
        engine::BuildScope scope;
        GameObject::Create("TheObjectPool")->AddComponent<ZarnPlugin::TheObjectPool>()->Pools =
            Tolvar::Content::BuildingEffectPoolRows();
    }
    auto& configs = Tolvar::Configs::I();
    // The shared Configs instance is filled by hand, as this test loads only the building table it
    // needs.
    configs.AllBuildings = std::make_shared<Tolvar::BuildingsSO>();
    std::string error;
    ASSERT_TRUE(ZarnPlugin::LoadJsonFile(std::filesystem::path(TOLVAR_SOURCE_DIR) / "data/config/buildings.json",
                                         *configs.AllBuildings, &error))
        << error;
    // Called by hand once the fields are filled, and before anything in this test uses the table.
    configs.AllBuildings->OnLoaded();
    auto state = std::make_shared<Tolvar::GameState>();
    // The state is created and started before the controller receives it, so the controller never
    // works with a blank state.
    state->New(0);
    state->BeginPlay(0);
    auto* controller = GameObject::Create("Buildings")->AddComponent<Tolvar::BuildingController>();
    controller->GState = state;

    auto* mine = dynamic_cast<Tolvar::Mine*>(Instantiate(Tolvar::Content::BuildingAddresses()[1]));
    ASSERT_NE(mine, nullptr);
    // Index, state, cards and grid position are all set before the mine is handed to the
    // controller, just as a loaded level would supply them. Index 2 is what makes this MINE_2 in
    // the checks below.
    mine->BuildingIndex = 2;
    mine->CurrentState = EState::LOCKED;
    mine->CardRequirements = "COMMON,2";
    mine->GetComponent<Tolvar::GridObject>()->CurrentGridPos = {5, 7};
    controller->OnNewBuilding(mine);
    controller->BeginPlay();
    // Drops whatever the setup logged, so the error count at the end covers only uncovering and
    // activating the mine.
    log->Clear();
    EXPECT_EQ(mine->MineBaseMeshF->sprite, Tolvar::Content::MineClosedSprite);
    EXPECT_FLOAT_EQ(mine->VisualTransform->localScale.x, -1);  // column 5: the right half

    // Removing the cover changes the picture from closed to idle; production has to wait for the
    // activation click.
    controller->OnBuildingObstacleRemove(mine);
    EXPECT_EQ(mine->MineBaseMeshF->sprite, Tolvar::Content::MineIdleSprite);
    mine->OnActivateClick();  // no reward table here: reported, and the mine works all the same
    EXPECT_EQ(mine->CurrentState, EState::PRODUCTION);
    EXPECT_EQ(mine->MineBaseMeshF->sprite, Tolvar::Content::MineOpenSprite);
    EXPECT_TRUE(mine->MAnim->gameObject().activeSelf());
    EXPECT_TRUE(mine->MAnim->CommonAnimation->IsPlaying());
    EXPECT_FLOAT_EQ(mine->BNGen->Duration, 15);  // MINE_2's cycle
    // The two counts work together: exactly one error was logged, and it is the one about the
    // missing reward. Any other error would raise the first count.
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "Reward for activating mine is null!!!  Mine UID: MINE_2"), 1);
}

}  // namespace
