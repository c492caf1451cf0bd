// The whole game as it runs: start-up from the first frame of "Loading" to the first frame of
// "Main" on a fresh store, and one frame of the biggest board (generated level 100 with the unit
// limit reached and every mine producing). Each is set against the same frames of an empty
// scene: "ratio" is the measured time over the time the loop takes for as many empty frames.

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/app/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/clock.h"
#include "full_board.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
using benchsupport::EmptyFrameSeconds;
using benchsupport::FreshRun;
using benchsupport::Step;

double Seconds(SteadyClock::duration d) { return std::chrono::duration<double>(d).count(); }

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
void BM_FrameOfFullBoard(benchmark::State& state) {
    auto clock = FreshRun();
    benchsupport::BoardCounts counts;
    Tolvar::GameMode* mode = benchsupport::FullBoard(*clock, counts);
    if (!mode) {
        state.SkipWithError("level 100 did not start");
        return;
    }
    const auto start = SteadyClock::now();
    for (auto _ : state) Step(*clock);
    const double full = Seconds(SteadyClock::now() - start) / static_cast<double>(state.iterations());
    const double empty = EmptyFrameSeconds(static_cast<int>(state.iterations()));
    state.counters["units"] = counts.units;
    state.counters["limit"] = mode->GState->UnitsInGame.y;
    state.counters["mines"] = counts.mines;
    state.counters["objects"] = static_cast<double>(counts.objects);
    state.counters["frame_us"] = full * 1e6;
    state.counters["empty_us"] = empty * 1e6;
    state.counters["ratio"] = empty > 0 ? full / empty : 0;
    engine::Application::ResetForTests();
    engine::Clock::SetCurrent(nullptr);
}
BENCHMARK(BM_FrameOfFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
