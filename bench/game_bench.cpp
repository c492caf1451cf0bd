// The whole game as it runs: start-up from the first frame of "Loading" to the first frame of
// "Main" on a fresh store, and one frame of the biggest board (generated level 100 with the unit
// limit reached and every mine producing). Each is set against the same frames of an empty
// scene: "ratio" is the measured time over the time the loop takes for as many empty frames.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/clock.h"
#include "framework/core/constants.h"
#include "framework/persistence/persistence.h"
#include "game/board/building.h"
#include "game/board/building_controller.h"
#include "game/board/mine.h"
#include "game/board/unit_controller.h"
#include "game/board/unit_pickup.h"
#include "game/content/game_content.h"
#include "game/core/f_user.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr float Dt = 1.f / 30.f;

double Seconds(SteadyClock::duration d) { return std::chrono::duration<double>(d).count(); }

// A fresh process: no objects, an empty store, the game's content registered.
std::shared_ptr<engine::ManualClock> FreshRun() {
    engine::Application::ResetForTests();
    auto clock = std::make_shared<engine::ManualClock>();
    engine::Clock::SetCurrent(clock);
    engine::PlayerPrefs::UseMemory();
    engine::PlayerPrefs::DeleteAll();
    engine::Assets::SetDataFolder(std::string(TOLVAR_SOURCE_DIR) + "/data");
    ZarnPlugin::Persistence::SetLang(ZarnPlugin::Constants::Lang::en);
    Tolvar::Content::RegisterGameContent();
    return clock;
}

void Step(engine::ManualClock& clock) {
    clock.Advance(Dt);
    engine::Application::Step(Dt);
}

// The loop's own cost per frame with nothing in the scene.
double EmptyFrameSeconds(int frames) {
    engine::Application::ResetForTests();
    auto clock = std::make_shared<engine::ManualClock>();
    engine::Clock::SetCurrent(clock);
    const auto start = SteadyClock::now();
    for (int i = 0; i < frames; ++i) Step(*clock);
    return Seconds(SteadyClock::now() - start) / frames;
}

// Frames from "Loading" until the level is in play; the game mode, or null after the limit.
Tolvar::GameMode* RunUntilPlaying(engine::ManualClock& clock, int& frames) {
    engine::SceneManager::LoadSceneNow("Loading");
    for (frames = 0; frames < 30 * 30; ++frames) {
        auto* mode = engine::FindObjectOfType<Tolvar::GameMode>();
        if (mode && mode->GState && mode->GState->bRunnnig) return mode;
        Step(clock);
    }
    return nullptr;
}

void BM_StartupToFirstFrameOfMain(benchmark::State& state) {
    double startup = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto clock = FreshRun();
        state.ResumeTiming();
        const auto start = SteadyClock::now();
        engine::SceneManager::LoadSceneNow("Loading");
        int n = 0;
        while (engine::SceneManager::ActiveSceneName() != "Main" && n < 30 * 30) {
            Step(*clock);
            ++n;
        }
        Step(*clock);  // the first frame of "Main"
        startup += Seconds(SteadyClock::now() - start);
        frames += n + 1;
        if (engine::SceneManager::ActiveSceneName() != "Main") state.SkipWithError("\"Main\" never came");
    }
    const auto iterations = static_cast<double>(state.iterations());
    const double empty = EmptyFrameSeconds(static_cast<int>(frames / iterations)) * (frames / iterations);
    state.counters["startup_ms"] = startup / iterations * 1e3;
    state.counters["frames"] = frames / iterations;
    state.counters["empty_ms"] = empty * 1e3;
    state.counters["ratio"] = empty > 0 ? startup / iterations / empty : 0;
    engine::Application::ResetForTests();
    engine::Clock::SetCurrent(nullptr);
}
BENCHMARK(BM_StartupToFirstFrameOfMain)->Unit(benchmark::kMillisecond)->Iterations(3);

// Level 100 in play, every free cell the unit limit allows filled with units, every mine
// unlocked, activated and automated.
Tolvar::GameMode* FullBoard(engine::ManualClock& clock, int& units, int& mines) {
    const auto user = Tolvar::FUser::New();
    user->CurrentLevelIndex = 100;
    user->Save();
    int frames = 0;
    Tolvar::GameMode* mode = RunUntilPlaying(clock, frames);
    if (!mode || !mode->UController || !mode->BController) return nullptr;
    Tolvar::UnitController& controller = *mode->UController;
    for (int guard = 0; guard < 1000 && !mode->GState->IsUnitsLimitReached(); ++guard)
        if (!controller.SpawnFreeUnitSpawner(1)) break;
    for (int i = 0; i < 60; ++i) Step(clock);  // the eggs land
    while (controller.FutureUnits && !controller.FutureUnits->empty()) {
        Tolvar::UnitPickup* egg = controller.FutureUnits->front().Get();
        if (!egg) break;
        egg->OnPickup();
    }
    units = controller.Units() ? static_cast<int>(controller.Units()->size()) : 0;
    mines = 0;
    if (controller.Units() == nullptr || !mode->BController->AllBuildings) return mode;
    for (const auto& B : *mode->BController->AllBuildings) {
        auto* mine = dynamic_cast<Tolvar::Mine*>(B.Get());
        if (!mine) continue;
        if (mine->CurrentState == Tolvar::Building::EState::LOCKED) mine->SwitchState(Tolvar::Building::EState::UNLOCKED);
        mine->OnActivateClick();
        mine->OnAutomateSuccessful();
        if (mine->CurrentState == Tolvar::Building::EState::PRODUCTION) ++mines;
    }
    for (int i = 0; i < 30; ++i) Step(clock);  // settle the effects of the set-up
    return mode;
}

void BM_FrameOfFullBoard(benchmark::State& state) {
    auto clock = FreshRun();
    int units = 0, mines = 0;
    Tolvar::GameMode* mode = FullBoard(*clock, units, mines);
    if (!mode) {
        state.SkipWithError("level 100 did not start");
        return;
    }
    const std::size_t objects = engine::World::ObjectCount();
    const auto start = SteadyClock::now();
    for (auto _ : state) Step(*clock);
    const double full = Seconds(SteadyClock::now() - start) / static_cast<double>(state.iterations());
    const double empty = EmptyFrameSeconds(static_cast<int>(state.iterations()));
    state.counters["units"] = units;
    state.counters["limit"] = mode->GState->UnitsInGame.y;
    state.counters["mines"] = mines;
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["frame_us"] = full * 1e6;
    state.counters["empty_us"] = empty * 1e6;
    state.counters["ratio"] = empty > 0 ? full / empty : 0;
    engine::Application::ResetForTests();
    engine::Clock::SetCurrent(nullptr);
}
BENCHMARK(BM_FrameOfFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
