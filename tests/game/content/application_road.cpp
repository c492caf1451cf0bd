/*
 * Brings the whole game up inside a test, steps it until a level runs, and can tear it down so the
 * same test may start it again. The language is set before content is registered and the scene
 * loads; control then passes to the frame loop, which hands back the running game mode.
 */
#include "game/content/application_road.h"

#include "engine/app/application.h"
#include "engine/core/world.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/scene/scene_manager.h"
#include "framework/persistence/persistence.h"
#include "game/board/building_controller.h"
#include "game/board/mine.h"
#include "game/content/game_content.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"

namespace roadtest {

Tolvar::GameMode* ApplicationRoad::StartApplication(ZarnPlugin::Constants::Lang Lang) {
    ZarnPlugin::Persistence::SetLang(Lang);
    Tolvar::Content::RegisterGameContent();
    engine::SpriteCatalogue::Load().RegisterWithAssets();  // the pictures, as the runner has them
    engine::SceneManager::LoadSceneNow("Loading");
    return WaitForLevel();
}

Tolvar::GameMode* ApplicationRoad::WaitForLevel() {
    // At most 600 frames, the header's 20 seconds at 30 a second. A level already running is
    // returned without stepping.
    for (int frame = 0; frame < 30 * 20; ++frame) {
        auto* mode = engine::FindObjectOfType<Tolvar::GameMode>();
        if (mode && mode->GState && mode->GState->bRunnnig) return mode;
        Frame();
    }
    return nullptr;
}

void ApplicationRoad::QuitApplication() {
    engine::Application::ResetForTests();
    // An empty folder means no preference file to reopen.
    if (!prefs.folder.empty()) prefs.Reopen();
}

Tolvar::Mine* LowestLockedMine(Tolvar::GameMode& mode) {
    Tolvar::Mine* lowest = nullptr;
    if (!mode.BController || !mode.BController->AllBuildings) return nullptr;
    for (const auto& B : *mode.BController->AllBuildings) {
        auto* M = dynamic_cast<Tolvar::Mine*>(B.Get());
        if (!M || M->CurrentState != Tolvar::Mine::EState::LOCKED) continue;
        // The strict comparison keeps the first mine found when two share a height.
        if (!lowest || M->transform().position().y < lowest->transform().position().y) lowest = M;
    }
    return lowest;
}

}  // namespace roadtest
