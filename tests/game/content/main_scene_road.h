#pragma once
// The real "Main" scene as a player meets it, with a recording HUD standing where the scene's
// own HUD would be found, played until the level begins. For the road tests that drive the
// board with the simulated pointer.

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_manager.h"
#include "game/content/main_scene.h"
#include "game/core/game_mode.h"
#include "game/core/game_mode_fixture.h"
#include "support/engine_fixture.h"
#include "support/input_simulator.h"

namespace roadtest {

class MainSceneRoad : public testsupport::EngineTest {
protected:
    // The level's game mode once it has begun, or null. bLiftOverlay: a second more, until the
    // transition overlay is off the board and lets the pointer through.
    Tolvar::GameMode* Run(bool bLiftOverlay = true) {
        Tolvar::Content::RegisterMainScene();
        engine::SceneManager::LoadSceneNow("Main");
        auto* mode = engine::FindObjectOfType<Tolvar::GameMode>();
        if (!mode) return nullptr;
        calls.clear();
        auto* hud = engine::GameObject::Create("UI", &mode->gameObject())->AddComponent<gamemodetest::HUD>();
        hud->Log = &calls;
        hud->transform().SetAsFirstSibling();  // found before the scene's own HUD
        const auto begun = [this] { return std::find(calls.begin(), calls.end(), "ui.BeginPlay") != calls.end(); };
        for (int frame = 0; frame < 300 && !begun(); ++frame) Frame();
        if (!begun()) return nullptr;
        if (bLiftOverlay) Advance(1);
        return mode;
    }
    static engine::Vector2 OnScreen(const engine::Component* C) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(C->transform().position());
        return {p.x, p.y};
    }

    gamemodetest::Calls calls;
    testsupport::InputSimulator input{[this] { Frame(); }};
};

}  // namespace roadtest
