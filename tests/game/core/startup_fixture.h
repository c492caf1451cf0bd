#pragma once
// The real "Loading" scene with a stand-in "Main" (an empty level), English chosen, and frames
// stepped one at a time so the moments of start-up can be read off the clock.

#include <string>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "framework/core/constants.h"
#include "framework/locale/locale.h"
#include "framework/persistence/persistence.h"
#include "game/content/loading_scene.h"
#include "game/core/f_user.h"
#include "game/core/game_instance.h"
#include "game/core/load_game.h"
#include "support/engine_fixture.h"

namespace startup_test {

class StartupTest : public testsupport::EngineTest {
protected:
    static constexpr int Fps = 30;

    void SetUp() override {
        EngineTest::SetUp();
        RegisterContent();
    }

    // A fresh run of the application on an empty store: for tables of whole start-ups.
    void NewRun() {
        engine::Application::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
        log->Clear();
        mainLoads = 0;
        RegisterContent();
    }

    virtual void RegisterContent() {
        ZarnPlugin::Persistence::SetLang(ZarnPlugin::Constants::Lang::en);
        ZarnPlugin::RegisterLocaleAssets();
        Tolvar::Content::RegisterLoadingScene();
        engine::SceneManager::RegisterScene("Main", [this] {
            ++mainLoads;
            engine::GameObject::Create("Level");
        });
    }

    void OpenLoading() { engine::SceneManager::LoadSceneNow("Loading"); }

    // Frames until "Main" is the active scene; false when it has not come within the limit.
    bool RunUntilMain(double maxSeconds = 5) {
        for (int i = 0; i < maxSeconds * Fps; ++i) {
            if (engine::SceneManager::ActiveSceneName() == "Main") return true;
            Frame(1.f / Fps);
        }
        return engine::SceneManager::ActiveSceneName() == "Main";
    }

    static Tolvar::LoadGame* Loader() { return engine::FindObjectOfType<Tolvar::LoadGame>(); }
    static std::string Status() {
        auto* go = engine::GameObject::Find(Tolvar::Content::LoadingStatusName);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no status label>";
    }
    static Tolvar::FUser* UserData() {
        if (!Tolvar::GameInstance::Exist()) return nullptr;
        auto& gi = Tolvar::GameInstance::I();
        return gi.Usr ? gi.Usr->UserData.get() : nullptr;
    }

    int mainLoads = 0;
};

}  // namespace startup_test
