// A mine's widget in the real "Main" scene, driven by the pointer as a player's hand drives it:
// a bomb clears the mine's cover, the activate button starts it, a finished cycle is collected
// and the level-up button raises it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/items/item.h"
#include "framework/numbers/big_num.h"
#include "game/board/big_num_generator.h"
#include "game/board/bomb.h"
#include "game/board/bomb_controller.h"
#include "game/board/building_controller.h"
#include "game/board/environment.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/mine.h"
#include "game/board/obstacle.h"
#include "game/board/unit_controller.h"
#include "game/content/application_road.h"
#include "game/content/main_scene.h"
#include "game/content/main_scene_road.h"
#include "game/core/game_mode.h"
#include "game/core/game_mode_fixture.h"
#include "game/interface/ui_building_up_button.h"
#include "game/interface/ui_mine.h"
#include "game/interface/ui_obstacle.h"
#include "support/engine_fixture.h"
#include "support/input_simulator.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Tolvar::GameMode;
using Tolvar::Mine;
using roadtest::LowestLockedMine;

class MineWidgetRoadTest : public roadtest::MainSceneRoad {
protected:
    [[nodiscard]] long Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
    // Clears the obstacle under the mine's anchor cell, as units would, given the time.
    static bool ClearBelow(GameMode& mode, const Mine& M) {
        const engine::Vector2Int anchor = M.GetComponent<Tolvar::GridObject>()->CurrentGridPos;
        const Tolvar::GridObject* below = mode.Env->Grid2D()->GetGridObject({anchor.x, anchor.y - 1});
        auto* O = below ? below->GetComponent<Tolvar::Obstacle>() : nullptr;
        if (!O || O->GetComponent<Tolvar::Building>()) return false;
        O->Explode(1000000);
        return !engine::IsAlive(O);
    }
    void TapButton(const engine::Ref<GameObject>& Button) {
        ASSERT_TRUE(Button);
        ASSERT_TRUE(Button->activeInHierarchy()) << Button->name;
        auto* rect = Button->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        input.Tap(*rect);
    }
};

TEST_F(MineWidgetRoadTest, ClearActivateCollectAndLevelUpByThePointer) {
    GameMode* mode = Run();
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(mode->BController && mode->BController->AllBuildings);
    Mine* mine = LowestLockedMine(*mode);
    ASSERT_NE(mine, nullptr);
    auto* widget = dynamic_cast<Tolvar::UIMine*>(mine->UI.Get());
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->ObstaclePanel->gameObject().activeInHierarchy());
    EXPECT_FALSE(widget->BuildingPanel->activeSelf());

    // Its neighbour below is cleared through the level, so the mine can be reached; then a bomb
    // far above the cover's level, dragged onto the mine, blasts the cover away.
    ASSERT_TRUE(ClearBelow(*mode, *mine));
    Advance(0.5);
    auto* bombs = dynamic_cast<Tolvar::BombController*>(mode->BombController.Get());
    ASSERT_NE(bombs, nullptr);
    const ZarnPlugin::Item bomb("Resource", "BOMB", 30);
    mode->GiveGiftReward(&bomb, nullptr, mode->UController->GetNewUnitSpawnPos());
    ASSERT_TRUE(bombs->Bombs() && bombs->Bombs()->size() == 1u);
    Advance(0.3);
    input.Drag(OnScreen(bombs->Bombs()->front().Get()), OnScreen(mine), 6);
    ASSERT_EQ(mine->CurrentState, Mine::EState::UNLOCKED);
    EXPECT_FALSE(widget->ObstaclePanel);  // gone with the cover
    EXPECT_TRUE(widget->BuildingPanel->activeSelf());
    EXPECT_FALSE(widget->UpButton->gameObject().activeSelf());
    Advance(0.5);

    TapButton(widget->ActivateButton);
    ASSERT_EQ(mine->CurrentState, Mine::EState::PRODUCTION);
    EXPECT_FALSE(widget->ActivateButton->activeSelf());
    EXPECT_TRUE(widget->UpButton->gameObject().activeSelf());
    EXPECT_TRUE(widget->AutoCollectButton->activeSelf());
    EXPECT_FALSE(widget->CollectButton->activeSelf());
    const float cycle = mine->BNGen->Duration / mine->BNGen->SpeedUpCoef;
    ASSERT_GT(cycle, 0.f);
    ASSERT_LT(cycle, 600.f);
    Advance(cycle + 1.5f);
    ASSERT_EQ(mine->CurrentState, Mine::EState::READY_TO_CLAIM);
    EXPECT_TRUE(widget->CollectButton->activeSelf());

    const mpz_class before = GameMode::GetSoft();
    // The cycle's amount, cards and boosts applied (the unlock box may have brought a card).
    ASSERT_TRUE(mine->BNGen->CurrentGenerationValue);
    const mpz_class profit = mine->BNGen->CurrentGenerationValue->Amount;
    ASSERT_GT(profit, 0);
    TapButton(widget->CollectButton);
    EXPECT_EQ(GameMode::GetSoft(), before + profit);
    EXPECT_EQ(mine->CurrentState, Mine::EState::PRODUCTION);
    EXPECT_EQ(Count("ui.SetResVFXForBigNum"), 1);
    EXPECT_FALSE(widget->CollectButton->activeSelf());

    // Enough for one level and no more, so the button buys exactly one.
    Tolvar::UIBuildingUPButton* up = widget->UpButton.Get();
    const std::int32_t level = mine->Data->LVL;
    mode->BigNumDelta(ZarnPlugin::BigNum{"SOFT", up->UpCost - GameMode::GetSoft()});
    ASSERT_EQ(GameMode::GetSoft(), up->UpCost);
    EXPECT_EQ(up->CanAddLevelsText->text, "+1");
    Advance(0.5);
    TapButton(engine::Ref<GameObject>(&up->gameObject()));
    EXPECT_EQ(mine->Data->LVL, level + 1);
    EXPECT_EQ(GameMode::GetSoft(), 0);
    EXPECT_EQ(up->LevelText->text, std::to_string(level + 1));
    // TOLVAR_MINE_SHOT=file.png keeps a picture of the working mine, to look at.
    if (const char* shot = std::getenv("TOLVAR_MINE_SHOT")) {
        EXPECT_TRUE(engine::Screenshot::Take(shot, 540, 960));
    }
}

}  // namespace
