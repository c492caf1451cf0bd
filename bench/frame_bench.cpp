// What a frame of the loop costs with many components that tick once a second.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/application.h"
#include "engine/core/world.h"
#include "engine/routine/routine.h"
#include "engine/time/clock.h"

namespace {

struct Ticker : engine::Component {
    int ticks = 0;
    // Never finishes: it counts once at the start, then sleeps a second at a time. With frames of
    // 1/30 s it wakes about once in 30, so the other frames show what merely waiting costs.
    engine::Routine Tick() {
        for (;;) {
            ++ticks;
            co_await engine::WaitForSeconds{1};
        }
    }
    void Start() override { StartCoroutine(Tick()); }
};

void BM_FrameWithTickingComponents(benchmark::State& state) {
    engine::Application::ResetForTests();
    // Time moves only through Advance, so the ticks per frame do not depend on the machine's
    // speed.
    auto clock = std::make_shared<engine::ManualClock>();
    engine::Clock::SetCurrent(clock);
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("ticker")->AddComponent<Ticker>();
    constexpr float dt = 1.f / 30.f;
    for (auto _ : state) {
        clock->Advance(dt);
        engine::Application::Step(dt);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Application::ResetForTests();
    engine::Clock::SetCurrent(nullptr);
}
// Zero components gives the bare loop, the baseline for the thousand.
BENCHMARK(BM_FrameWithTickingComponents)->Arg(0)->Arg(1000);

}  // namespace
