#include "engine/app/runner.h"

#include <csignal>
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

namespace {

volatile std::sig_atomic_t StopSignal = 0;

extern "C" void OnStopSignal(int signal) { StopSignal = signal; }

// SIGTERM and SIGINT end a headless run between frames, as closing the window ends a windowed
// one, so the game still saves; whatever handled them before is back afterwards.
class StopSignals {
public:
    StopSignals() {
        StopSignal = 0;
        struct sigaction stop {};
        stop.sa_handler = &OnStopSignal;
        sigemptyset(&stop.sa_mask);
        sigaction(SIGTERM, &stop, &previousTerm);
        sigaction(SIGINT, &stop, &previousInt);
    }
    ~StopSignals() {
        sigaction(SIGTERM, &previousTerm, nullptr);
        sigaction(SIGINT, &previousInt, nullptr);
        StopSignal = 0;
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction previousTerm {};
    struct sigaction previousInt {};
};

}  // namespace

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
    for (long long i = 0; i < frames && !Application::QuitRequested() && !StopSignal; ++i) {
        clock.Advance(1.0 / SimulatedFps);
        Application::Step(1.f / SimulatedFps);
    }
}

int Runner::RunHeadless(double seconds) {
    auto clock = std::make_shared<SimulatedClock>();
    Clock::SetCurrent(clock);
    const StopSignals stopSignals;
    Start();
    StepSimulated(*clock, SimulatedFrames(seconds));
    Finish();
    Clock::SetCurrent(nullptr);
    return 0;
}

}  // namespace engine
