// The end of a new player's first level, in the real game driven by the pointer: the mines'
// and the gate's covers blown away, the gate's next button, the completion pop-up (first with a
// mine still idle, then with every mine at work), the loot box opened tap by tap, and level 2,
// whose index survives a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/screenshot.h"
#include "engine/ui/rect_transform.h"
#include "framework/items/item.h"
#include "framework/items/item_store.h"
#include "framework/ui/panel.h"
#include "game/board/bomb.h"
#include "game/board/bomb_controller.h"
#include "game/board/building.h"
#include "game/board/building_controller.h"
#include "game/board/level_gate.h"
#include "game/board/mine.h"
#include "game/board/obstacle.h"
#include "game/board/obstacle_controller.h"
#include "game/board/unit_controller.h"
#include "game/content/application_road.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/interface/ui_level_gate.h"
#include "game/interface/ui_lootbox_open_panel.h"
#include "game/interface/ui_level.h"
#include "game/interface/ui_mine.h"
#include "game/interface/ui_settings_panel.h"
#include "game/interface/ui_next_mine_panel.h"
#include "game/interface/ui_upper_ress.h"
#include "support/input_simulator.h"
#include "support/prefs_file.h"
#include "support/road_steps.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Tolvar::Building;
using Tolvar::GameMode;
using Tolvar::Mine;

class LevelEndRoadTest : public roadtest::ApplicationRoad {
protected:
    void SetUp() override {
        ApplicationRoad::SetUp();
        ASSERT_TRUE(prefs.Open());
    }

    // In play, once the overlay has lifted.
    GameMode* StartApplication() { return OverlayLifted(ApplicationRoad::StartApplication()); }
    GameMode* WaitForLevel() { return OverlayLifted(ApplicationRoad::WaitForLevel()); }
    GameMode* OverlayLifted(GameMode* mode) {
        if (mode) Advance(1.5);
        return mode;
    }

    static Vector2 OnScreen(const engine::Component* C) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(C->transform().position());
        return {p.x, p.y};
    }
    void TapButton(GameObject* button) { testsupport::TapButton(input, button); }
    template <class T>
    static T* Live() {
        return engine::FindObjectOfType<T>();
    }
    static std::vector<Building*> Buildings(GameMode& mode) {
        std::vector<Building*> out;
        for (const auto& B : *mode.BController->AllBuildings)
            if (B) out.push_back(B.Get());
        return out;
    }
    // The board's loose obstacles go as the units would clear them, given the time.
    static void ClearLooseObstacles(GameMode& mode) {
        std::vector<Tolvar::Obstacle*> loose;
        for (const auto& O : *mode.OController->AllObstacles)
            if (O && !O->GetComponent<Building>()) loose.push_back(O.Get());
        for (Tolvar::Obstacle* O : loose) O->Explode(1000000);
    }
    // A bomb far above the cover's level, dragged onto the building by the pointer.
    void BlowCover(GameMode& mode, Building& B) {
        auto* bombs = dynamic_cast<Tolvar::BombController*>(mode.BombController.Get());
        ASSERT_NE(bombs, nullptr);
        const ZarnPlugin::Item bomb("Resource", "BOMB", 30);
        mode.GiveGiftReward(&bomb, nullptr, mode.UController->GetNewUnitSpawnPos());
        ASSERT_TRUE(bombs->Bombs() && !bombs->Bombs()->empty());
        Advance(0.3);
        input.Drag(OnScreen(bombs->Bombs()->back().Get()), OnScreen(&B), 6);
        Advance(0.5);
        ASSERT_NE(B.CurrentState, Building::EState::LOCKED) << B.gameObject().name;
        TapThroughBoxes();
    }
    void TapThroughBoxes() {
        testsupport::TapThroughBoxes(input, [this](double seconds) { Advance(seconds); });
    }
    void TapGateNext(Tolvar::LevelGate& gate) {
        auto* widget = dynamic_cast<Tolvar::UILevelGate*>(gate.UI.Get());
        ASSERT_NE(widget, nullptr);
        TapButton(widget->ActivateButton.Get());
        Advance(1);  // the pop-up arrives and punches in
    }
    void Shot(const char* name) {
        if (const char* dir = std::getenv("TOLVAR_PANEL_SHOTS")) {
            for (auto [w, h] : {std::pair{540, 960}, std::pair{360, 640}})
                EXPECT_TRUE(engine::Screenshot::Take(std::filesystem::path(dir) /
                                                         (std::string(name) + "_" + std::to_string(w) + ".png"),
                                                     w, h));
        }
    }

    testsupport::InputSimulator input{[this] { Frame(); }};
};

TEST_F(LevelEndRoadTest, ANewPlayerFinishesLevelOneAndArrivesInLevelTwo) {
    GameMode* mode = StartApplication();
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->GetCurrentLevelIndex(), 0);

    ClearLooseObstacles(*mode);
    Advance(0.5);
    std::vector<Mine*> mines;
    Tolvar::LevelGate* gate = nullptr;
    for (Building* B : Buildings(*mode)) {
        if (auto* M = dynamic_cast<Mine*>(B)) mines.push_back(M);
        if (auto* G = dynamic_cast<Tolvar::LevelGate*>(B)) gate = G;
    }
    ASSERT_EQ(mines.size(), 2u);
    ASSERT_NE(gate, nullptr);
    for (Building* B : {static_cast<Building*>(mines[0]), static_cast<Building*>(mines[1]), static_cast<Building*>(gate)})
        BlowCover(*mode, *B);

    // One mine started, the other idle: the completion pop-up asks for every mine first.
    auto* first = dynamic_cast<Tolvar::UIMine*>(mines[0]->UI.Get());
    ASSERT_NE(first, nullptr);
    TapButton(first->ActivateButton.Get());
    ASSERT_EQ(mines[0]->CurrentState, Building::EState::PRODUCTION);
    TapThroughBoxes();
    TapGateNext(*gate);
    auto* nextMine = Live<Tolvar::UINextMinePanel>();
    ASSERT_NE(nextMine, nullptr) << "the gate's next button opens the completion pop-up";
    EXPECT_FALSE(nextMine->bCanGoToNextMine);
    EXPECT_TRUE(nextMine->ChestView->gameObject().activeSelf()) << "level 1 rewards a chest";
    Shot("next_mine");
    // The answer was taken when the pop-up opened: a mine started now changes nothing.
    mines[1]->OnActivateClick();
    ASSERT_EQ(mines[1]->CurrentState, Building::EState::PRODUCTION);
    TapThroughBoxes();
    const engine::Ref<Tolvar::UINextMinePanel> firstPopUp(nextMine);
    TapButton(engine::GameObject::Find("NextButton"));
    Advance(1);
    EXPECT_FALSE(firstPopUp) << "closed and gone";
    GameObject* activateAll = engine::GameObject::Find("UIActivateAllMinesPanel");
    ASSERT_NE(activateAll, nullptr) << "a mine is idle";
    EXPECT_TRUE(mode->GState->bRunnnig);
    Shot("activate_all_mines");
    TapButton(engine::GameObject::Find("OkButton"));
    Advance(1);
    EXPECT_EQ(engine::GameObject::Find("UIActivateAllMinesPanel"), nullptr);

    // Every mine at work: the pop-up leads to the end of the level and its chest.
    TapGateNext(*gate);
    nextMine = Live<Tolvar::UINextMinePanel>();
    ASSERT_NE(nextMine, nullptr);
    EXPECT_TRUE(nextMine->bCanGoToNextMine);
    TapButton(engine::GameObject::Find("NextButton"));
    for (int frame = 0; frame < 60 && !Live<Tolvar::UILootboxOpenPanel>(); ++frame) Frame();
    auto* box = Live<Tolvar::UILootboxOpenPanel>();
    ASSERT_NE(box, nullptr) << "the completion chest is opened";
    EXPECT_FALSE(mode->GState->bRunnnig) << "the level is complete";
    const std::int32_t rewards = box->Amount;
    ASSERT_GT(rewards, 0);
    Advance(0.5);
    Shot("lootbox_closed");

    // n + 2 taps: open, n - 1 reveals, the grid, the close.
    GameObject* overlay = engine::GameObject::Find("Overlay");
    ASSERT_NE(overlay, nullptr);
    const engine::Ref<Tolvar::UILootboxOpenPanel> panel(box);
    for (int tap = 0; tap < rewards + 2 && panel; ++tap) {
        TapButton(overlay);
        Advance(1);
        if (tap == 0) Shot("lootbox_first_reward");
        if (tap == rewards) Shot("lootbox_grid");
    }
    EXPECT_FALSE(panel) << "the last tap closed the panel";

    mode = WaitForLevel();
    ASSERT_NE(mode, nullptr) << "the next level began";
    EXPECT_EQ(mode->GetCurrentLevelIndex(), 1);

    engine::Application::SetFocus(false);
    Frame();
    QuitApplication();
    mode = StartApplication();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetCurrentLevelIndex(), 1) << "level 2 survives a restart";
    // Not one error line in the whole road.
    for (const auto& e : log->Entries()) {
        EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
    }
}

// TOLVAR_PANEL_SHOTS=folder keeps a picture of every pop-up at 540x960 and 360x640, to look at.
TEST_F(LevelEndRoadTest, EveryPopUpOpensOverTheBoard) {
    GameMode* mode = StartApplication();
    ASSERT_NE(mode, nullptr);
    auto* hud = dynamic_cast<Tolvar::UILevel*>(mode->UI.Get());
    ASSERT_NE(hud, nullptr);
    const auto shown = [&](const char* name, auto open) {
        open();
        Advance(1);
        GameObject* panel = engine::GameObject::Find(name);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_TRUE(panel->activeInHierarchy()) << name;
        Shot(name);
        if (auto* p = panel->GetComponent<ZarnPlugin::Panel>()) p->Close();
        Advance(1);
    };
    shown("UIWelcomeBackPanel", [&] { hud->ShowWelcomeScreen(ZarnPlugin::BigNum{"SOFT", 123456}, 3 * 3600 + 25 * 60); });
    shown("UITimeSkipPanel", [&] { hud->ShowTimeSkipPanel(ZarnPlugin::BigNum{"SOFT", 98765}, 1800); });
    shown("UISettingsPanel", [&] { hud->ShowSettingPanel(); });
    const ZarnPlugin::Item unit("Resource", "UNIT", 4);
    shown("UIGiftForAdPanel", [&] { hud->ShowAdGiftPanel(&unit, nullptr, {}); });
    const ZarnPlugin::BigNum soft{"SOFT", 4200};
    shown("UIGiftForAdPanel", [&] { hud->ShowAdGiftPanel(nullptr, &soft, {}); });
    // The settings button opens settings.
    TapButton(engine::GameObject::Find("SettingsButton"));
    Advance(1);
    EXPECT_NE(engine::FindObjectOfType<Tolvar::UISettingsPanel>(), nullptr);
}

}  // namespace
