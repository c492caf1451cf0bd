#include "engine/app/runner.h"

#include <cmath>
#include <memory>

#include "engine/app/application.h"
#include "engine/audio/audio_system.h"
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/core/world.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/clock.h"

namespace engine {

void Runner::Start() {
    Input::Install();
    SpriteCatalogue::Load().RegisterWithAssets();
    AudioSystem::RegisterCatalogue();
    if (SceneManager::HasScene("Loading")) {
        SceneManager::LoadSceneNow("Loading");
        return;
    }
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().localPosition = {0, 0, -10};
    camera->AddComponent<Camera>();
}

void Runner::Finish() {
    Application::SetFocus(false);
    Application::ResetForTests();
}

long long Runner::SimulatedFrames(double seconds) {
    if (!(seconds > 0)) return 0;
    if (seconds > 1e7) seconds = 1e7;  // keeps the frame count well inside its range
    return std::llround(seconds * SimulatedFps);
}

void Runner::StepSimulated(SimulatedClock& clock, long long frames) {
    for (long long i = 0; i < frames && !Application::QuitRequested(); ++i) {
        clock.Advance(1.0 / SimulatedFps);
        Application::Step(1.f / SimulatedFps);
    }
}

int Runner::RunHeadless(double seconds) {
    auto clock = std::make_shared<SimulatedClock>();
    Clock::SetCurrent(clock);
    Start();
    StepSimulated(*clock, SimulatedFrames(seconds));
    Finish();
    Clock::SetCurrent(nullptr);
    return 0;
}

}  // namespace engine
