/*
 * Loads the real main scene at a given screen size and plays until the first level runs, then
 * examines the HUD that the game mode owns. One test projects the board's cells to screen
 * rectangles and compares them with the HUD parts at several sizes. The other presses the unit
 * button and follows the purchase through the currency, the price and the displayed texts. Both go
 * through the fixture's Play, which must come first because it sets the screen size and creates
 * everything they look up.
 */
#include "game/content/hud_prefabs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/building.h"
#include "game/board/environment.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/content/main_scene.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/interface/ui_add_unit_button.h"
#include "game/interface/ui_level.h"
#include "game/interface/ui_loader_between.h"
#include "game/interface/ui_upper_ress.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::ScreenRect;
using Tolvar::GameMode;

class HudSceneTest : public testsupport::EngineTest {
protected:
    // The screen size is set before the scene loads, so the scene is built at that size. A missing
    // game mode comes back as null, which callers assert on.
    GameMode* Play(int width, int height) {
        engine::Screen::SetSize(width, height);
        Tolvar::Content::RegisterMainScene();
        engine::SceneManager::LoadSceneNow("Main");
        GameMode* mode = engine::FindObjectOfType<GameMode>();
        if (mode) mode->LevelIndex = 0;  // a new player's first level
        // The wait ends as soon as the game state reports that it is running, and gives up after
        // 300 frames so that a level that fails to start cannot hang the test.
        for (int frame = 0; frame < 300 && !(mode && mode->GState && mode->GState->bRunnnig); ++frame) Frame();
        Advance(30);  // the overlay's fade, and the camera settles where a player first sees it
        return mode;
    }
    static bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
        const float inset = 0.5f;  // touching edges do not count
        // Two rectangles overlap only if they share more than half a unit on both axes. With a
        // spanning x 0 to 10, a b starting at 10 fails because 10.5 < 10 is false, while one
        // starting at 9 passes because 9.5 < 10.
        return a.x + inset < b.x + b.w && b.x + inset < a.x + a.w && a.y + inset < b.y + b.h && b.y + inset < a.y + a.h;
    }
    // The screen rectangles of the board's cells a player uses: every cell but those a building stands on.
    static std::vector<ScreenRect> PlayableCells(const Tolvar::Environment& env) {
        std::vector<ScreenRect> cells;
        const Tolvar::Grid* grid = env.Grid2D();
        const engine::Camera* camera = engine::Camera::main();
        if (!grid || !camera) return cells;
        for (int x = 0; x < grid->Width(); ++x) {
            for (int y = 0; y < grid->Height(); ++y) {
                const Tolvar::GridObject* on = grid->GetGridObject(x, y);
                // Cells holding other objects, such as obstacles, still count as playable and must
                // stay clear of the HUD.
                if (on && on->GetComponent<Tolvar::Building>()) continue;
                bool valid = false;
                const engine::Vector2 centre = grid->GetWorldPosition(x, y, valid);
                const float half = grid->CellSize * 0.5f;
                // Two opposite corners are enough to give the cell's screen rectangle. For a cell
                // of size 1 centred on (2.5, 3.5) they are (2, 3) and (3, 4).
                const engine::Vector3 lo = camera->WorldToScreenPoint({centre.x - half, centre.y - half, 0});
                const engine::Vector3 hi = camera->WorldToScreenPoint({centre.x + half, centre.y + half, 0});
                cells.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
            }
        }
        return cells;
    }
};

TEST_F(HudSceneTest, TheHudIsTheGameModesAndLeavesThePlayableCellsClear) {
    // All three sizes have the same 9:16 shape, so what varies is the scale of the HUD and the
    // board, not their proportions.
    for (const auto& [w, h] : {std::pair{540, 960}, {360, 640}, {720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SetUp();
        GameMode* mode = Play(w, h);
        ASSERT_TRUE(mode);
        auto* hud = dynamic_cast<Tolvar::UILevel*>(mode->UI.Get());
        ASSERT_TRUE(hud);
        const std::vector<ScreenRect> cells = PlayableCells(*mode->Env);
        for (const char* part : {"UIUpperRess", "UILowerButtons", "UIAddUnitButton", "UnitCounter"}) {
            GameObject* go = GameObject::Find(part);
            ASSERT_TRUE(go) << part;
            const ScreenRect drawn = engine::AsRect(*go)->GetScreenRect();
            for (const ScreenRect& cell : cells)
                EXPECT_FALSE(Overlaps(drawn, cell)) << part << " over the cell at " << cell.x << "," << cell.y;
        }
        TearDown();
    }
    // The loop has just torn the fixture down, and the test framework calls TearDown once more
    // after the body, so the fixture has to be set up again for it.
    SetUp();
}

TEST_F(HudSceneTest, TheOverlayLiftsOnceTheBoardIsBuiltAndTheButtonBuysAUnit) {
    GameMode* mode = Play(540, 960);
    ASSERT_TRUE(mode);
    // The overlay should already be switched off, so the search passes true to find inactive
    // objects as well.
    auto* overlay = engine::FindObjectOfType<Tolvar::UILoaderBetween>(true);
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->gameObject().activeSelf());

    auto* hud = dynamic_cast<Tolvar::UILevel*>(mode->UI.Get());
    ASSERT_TRUE(hud);
    const std::string softBefore = hud->UIUpperRess->GoldRes->ResAmount->text;
    // The price is copied before the press because buying raises CurrentCost, and the amount spent
    // must be compared with the old value.
    const mpz_class price = hud->UnitBtn->CurrentCost;
    ASSERT_GE(GameMode::GetSoft(), price);
    const mpz_class before = GameMode::GetSoft();
    hud->UnitBtn->MyButton->Press();
    Advance(1);
    EXPECT_EQ(GameMode::GetSoft(), before - price);
    EXPECT_NE(hud->UIUpperRess->GoldRes->ResAmount->text, softBefore);
    EXPECT_GT(hud->UnitBtn->CurrentCost, price);
    EXPECT_EQ(hud->SpawnedUnits->text, std::to_string(mode->GState->UnitsInGame.x) + "/" +
                                           std::to_string(mode->GState->UnitsInGame.y));
    EXPECT_EQ(mode->GState->UnitsInGame.x, 1);
}

}  // namespace
