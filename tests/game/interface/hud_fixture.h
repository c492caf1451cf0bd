#pragma once
// The authored HUD under a game mode that never starts its level: the state, the stores and the
// configuration are the test's to set, and the HUD begins when the test says so.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "framework/numbers/big_num.h"
#include "framework/ui/panel.h"
#include "game/content/hud_prefabs.h"
#include "game/core/configs.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/core/general_config_so.h"
#include "game/core/units_config_so.h"
#include "game/interface/ui_level.h"
#include "game/progression/slot_machine.h"
#include "game/progression/slot_machine_config_so.h"
#include "support/engine_fixture.h"

namespace hudtest {

// A panel of a later kind, noting each Init with the game clock's time.
template <class Interface>
struct StandInPanel : ZarnPlugin::Panel, Interface {
    static inline std::vector<float>* Inits = nullptr;
    void Note() {
        if (Inits) Inits->push_back(engine::Time::time());
    }
};

class HudTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = engine::GameObject::Create("GameMode");
        mode = root->AddComponent<Tolvar::GameMode>();
        mode->SetEnabled(false);  // no level load: the test plays the game mode's part
        mode->LevelIndex = 0;
        mode->GState = std::make_shared<Tolvar::GameState>();
        mode->GState->New(0);
        mode->GState->UnitsInGame = {0, 10};
        auto& configs = Tolvar::Configs::I();
        configs.Units = std::make_shared<Tolvar::UnitsConfigSO>();
        configs.General = std::make_shared<Tolvar::GeneralConfigSO>();
        // What the game mode's start makes: a machine of one outcome.
        Tolvar::SlotMachineConfigSO machine;
        machine.SlotIcons = {"SOFT", "HARD", "ELIXIR"};
        machine.Weights = {std::make_shared<Tolvar::SpinResultData>(
            Tolvar::SpinResultData{1, {ZarnPlugin::Item("Resource", "HARD", 5)}, false, {"HARD", "HARD", "HARD"}})};
        mode->SMData = std::make_shared<Tolvar::SlotMachine>(&machine);
        Tolvar::Content::RegisterHudPrefabs();
        hud = Tolvar::Content::BuildLevelHUD(*root);
    }

    template <class T>
    void RegisterPanel(const std::string& address) {
        engine::Assets::RegisterPrefab(address, [](engine::GameObject& go) { go.AddComponent<T>(); });
    }
    void Soft(long amount) { mode->GState->BNums->Add(ZarnPlugin::BigNum{"SOFT", amount}); }

    engine::GameObject* root = nullptr;
    Tolvar::GameMode* mode = nullptr;
    Tolvar::UILevel* hud = nullptr;
};

}  // namespace hudtest
