#include "engine/app/application.h"

#include <array>

#include "engine/assets/assets.h"
#include "engine/audio/audio_system.h"
#include "engine/camera/screen.h"
#include "engine/core/world.h"
#include "engine/debug_draw.h"
#include "engine/input/input.h"
#include "engine/net/web_request.h"
#include "engine/routine/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"

namespace engine {

namespace {
struct AppState {
    bool focus = true;
    bool paused = false;
    bool quit = false;
    std::array<std::function<void()>, 3> stages;
};
AppState& S() {
    static AppState state;
    return state;
}
void RunStage(FrameStage stage) {
    auto& run = S().stages[static_cast<std::size_t>(stage)];
    if (run) World::Guard("frame stage", nullptr, run);
}
}  // namespace

void Application::Step(float dt) {
    Time::BeginFrame(dt);
    Assets::PumpCompletions();
    WebRequest::PumpAll();
    RunStage(FrameStage::Input);
    World::RunStarts();
    World::RunUpdates();
    RoutineScheduler::RunRoutines();
    RoutineScheduler::RunInvokes();
    RunStage(FrameStage::Tweens);
    World::RunLateUpdates();
    RunStage(FrameStage::Render);
    DebugDraw::EndFrame();
    World::EndOfFrame();
    SceneManager::ProcessPendingLoad();
}

void Application::SetFocus(bool hasFocus) {
    if (S().focus == hasFocus) return;
    S().focus = hasFocus;
    World::DeliverFocus(hasFocus);
}

void Application::SetPause(bool paused) {
    if (S().paused == paused) return;
    S().paused = paused;
    AudioSystem::SetListenerPaused(paused);  // nothing plays while the game is in the background
    World::DeliverPause(paused);
}

bool Application::HasFocus() { return S().focus; }
bool Application::IsPaused() { return S().paused; }

void Application::EnterBackground() {
    SetFocus(false);
    SetPause(true);
}

void Application::ReturnFromBackground() {
    SetPause(false);
    SetFocus(true);
}

void Application::Quit() { S().quit = true; }
bool Application::QuitRequested() { return S().quit; }

void Application::SetStage(FrameStage stage, std::function<void()> run) {
    S().stages[static_cast<std::size_t>(stage)] = std::move(run);
}

void Application::ResetForTests() {
    World::DestroyAll();
    AudioSystem::ResetForTests();  // after the sources have had their OnDisable
    TweenManager::Reset();
    RoutineScheduler::Reset();
    SceneManager::Reset();
    Assets::Reset();
    Time::Reset();
    DebugDraw::Reset();
    Screen::SetSize(540, 960);
    Input::ResetForTests();
    S().focus = true;
    S().paused = false;
    S().quit = false;
}

}  // namespace engine
