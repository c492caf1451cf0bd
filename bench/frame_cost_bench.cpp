// What a frame of the full board costs once nothing is being added or removed, set against the
// loop's own cost in the same run; how that cost grows with the board; and what drawing the
// board costs over issuing the same draws directly. Each reports "ratio" against its baseline
// and the heap allocations it made per frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "engine/app/application.h"
#include "engine/camera/screen.h"
#include "engine/render/canvas2d.h"
#include "engine/render/scene_renderer.h"
#include "full_board.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
using benchsupport::AllocationCount;

double Seconds(SteadyClock::duration d) { return std::chrono::duration<double>(d).count(); }

// Kept out of line so a profiler can be told to count only these frames.
[[gnu::noinline]] void SteadyFrames(engine::ManualClock& clock, int frames) {
    for (int i = 0; i < frames; ++i) benchsupport::Step(clock);
}

void Finish() {
    engine::Application::ResetForTests();
    engine::Clock::SetCurrent(nullptr);
}

void BM_SteadyFrameOfFullBoard(benchmark::State& state) {
    auto clock = benchsupport::FreshRun();
    benchsupport::BoardCounts counts;
    if (!benchsupport::FullBoard(*clock, counts)) {
        state.SkipWithError("level 100 did not start");
        return;
    }
    SteadyFrames(*clock, 30);  // caches and pools warm
    double seconds = 0;
    std::uint64_t allocations = 0, frames = 0;
    benchsupport::TraceAllocations(true);
    for (auto _ : state) {
        const std::uint64_t before = AllocationCount();
        const auto start = SteadyClock::now();
        SteadyFrames(*clock, 1);
        seconds += Seconds(SteadyClock::now() - start);
        allocations += AllocationCount() - before;
        ++frames;
    }
    benchsupport::TraceAllocations(false);
    const double full = seconds / static_cast<double>(frames);
    const double empty = benchsupport::EmptyFrameSeconds(static_cast<int>(frames));
    state.counters["objects"] = static_cast<double>(counts.objects);
    state.counters["frame_us"] = full * 1e6;
    state.counters["empty_us"] = empty * 1e6;
    state.counters["ratio"] = empty > 0 ? full / empty : 0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    Finish();
}
// Thirty seconds of play: long enough to time, short enough that the board is still the one set up.
BENCHMARK(BM_SteadyFrameOfFullBoard)->Unit(benchmark::kMicrosecond)->Iterations(900)->Repetitions(3)->ReportAggregatesOnly(false);

// Seconds per frame per board object on a board `rows` times as tall.
double CostPerObject(int rows, std::size_t& objects, int frames) {
    auto clock = benchsupport::FreshRun(benchsupport::DataFolder(rows));
    benchsupport::BoardCounts counts;
    if (!benchsupport::FullBoard(*clock, counts) || counts.objects == 0) return 0;
    objects = counts.objects;
    SteadyFrames(*clock, 30);
    const auto start = SteadyClock::now();
    SteadyFrames(*clock, frames);
    const double perFrame = Seconds(SteadyClock::now() - start) / frames;
    Finish();
    return perFrame / static_cast<double>(counts.objects);
}

void BM_FullBoardRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    constexpr int Frames = 300;
    double perObject = 0, base = 0;
    std::size_t objects = 0, baseObjects = 0;
    for (auto _ : state) {
        perObject = CostPerObject(rows, objects, Frames);
        base = CostPerObject(1, baseObjects, Frames);  // the 1x board, measured right beside it
    }
    if (perObject == 0 || base == 0) {
        state.SkipWithError("the board did not start");
        return;
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["ns_per_object"] = perObject * 1e9;
    state.counters["ratio"] = perObject / base;  // against the 1x board's cost per object
}
BENCHMARK(BM_FullBoardRows)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

// The scene renderer over the settled board into a window-sized picture, against replaying the
// very draws it asked for straight onto the same canvas.
void BM_DrawPassOfFullBoard(benchmark::State& state) {
    auto clock = benchsupport::FreshRun();
    benchsupport::BoardCounts counts;
    if (!benchsupport::FullBoard(*clock, counts)) {
        state.SkipWithError("level 100 did not start");
        return;
    }
    engine::Screen::SetSize(540, 960);
    const auto canvas = engine::Canvas2D::CreateOffscreen(540, 960);
    if (!canvas) {
        state.SkipWithError("no software canvas");
        return;
    }
    SteadyFrames(*clock, 2);
    for (int i = 0; i < 3; ++i) engine::SceneRenderer::Draw(*canvas);  // textures and texts cached
    std::vector<engine::DrawCall> calls;
    canvas->RecordInto(&calls);
    engine::SceneRenderer::Draw(*canvas);
    canvas->RecordInto(nullptr);
    const engine::Color clear = engine::Color::black();

    double drawing = 0, direct = 0;
    std::uint64_t allocations = 0, passes = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCount();
        const auto start = SteadyClock::now();
        engine::SceneRenderer::Draw(*canvas);
        const auto drawn = SteadyClock::now();
        allocations += AllocationCount() - before;
        canvas->BeginFrame(clear);
        canvas->Replay(calls);
        drawing += Seconds(drawn - start);
        direct += Seconds(SteadyClock::now() - drawn);
        ++passes;
    }
    const auto n = static_cast<double>(passes);
    state.counters["draws"] = static_cast<double>(calls.size());
    state.counters["draw_us"] = drawing / n * 1e6;
    state.counters["direct_us"] = direct / n * 1e6;
    state.counters["ratio"] = direct > 0 ? drawing / direct : 0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    Finish();
}
BENCHMARK(BM_DrawPassOfFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
