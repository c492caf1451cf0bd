// What loading a level costs, and the board's widest search, each next to the cost of making
// plain objects: "ratio" is the measured time over the time to create as many bare objects
// as the load made (for the search: over the time to create one).
//
// Loads run as the game runs them, frame by frame through the application loop, with the
// obstacle pool the "Main" scene has; buildings get plain stand-in templates.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/clock.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/environment.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/content/board_object_prefabs.h"
#include "game/content/camera_rig.h"
#include "game/content/environment_prefabs.h"
#include "game/core/all_levels_so.h"
#include "game/core/config_asset.h"
#include "game/core/configs.h"
#include "game/core/general_config_so.h"

namespace {

using Clock = std::chrono::steady_clock;
using Tolvar::Environment;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::shared_ptr<Tolvar::AllLevelsSO> Levels() {
    static const auto levels = [] {
        engine::Assets::SetDataFolder(std::string(TOLVAR_SOURCE_DIR) + "/data");
        return Tolvar::LoadConfigAsset<Tolvar::AllLevelsSO>("config/levels.json");
    }();
    return levels;
}

int LargestAuthoredLevel() {
    int best = 0;
    long long cells = -1;
    const auto& levels = Levels()->Levels;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const long long n = static_cast<long long>(levels[i]->GridSize.x) * levels[i]->GridSize.y;
        if (n > cells) {
            cells = n;
            best = i;
        }
    }
    return best;
}

void RegisterBuildingStandIns() {
    for (const char* tag : {"Forge", "Mine", "Gateway", "LevelGate"}) {
        engine::Assets::RegisterPrefab(Environment::GetObjectAddress(Tolvar::GridObject::EType::BUILDING, tag),
                                       [tag](engine::GameObject& root) {
                                           root.name = tag;
                                           root.AddComponent<Tolvar::GridObject>()->bStatic = true;
                                       });
    }
}

// A fresh "Main"-like scene: holder, pool, cameras, environment.
Environment* MakeScene() {
    engine::Application::ResetForTests();
    Tolvar::Content::RegisterBoardObjectPrefabs();
    Tolvar::Content::RegisterEnvironmentPrefabs();
    RegisterBuildingStandIns();
    auto* holder = engine::GameObject::Create("Configs")->AddComponent<Tolvar::Configs>();
    holder->AllLevels = Levels();
    holder->General = std::make_shared<Tolvar::GeneralConfigSO>();
    auto* gameMode = engine::GameObject::Create("GameMode");
    engine::BuildScope scope;
    Tolvar::Content::BuildCameraRig(*gameMode);
    auto* pool = engine::GameObject::Create("Pool", gameMode)->AddComponent<ZarnPlugin::TheObjectPool>();
    pool->Pools = Tolvar::Content::ObstaclePoolRows();
    return Tolvar::Content::BuildBoardEnvironment(*gameMode);
}

// Steps frames until the level is loaded; the frames it took.
int LoadLevel(Environment* env, int levelIndex, engine::ManualClock& clock) {
    bool loaded = false;
    env->EventOnEnvLoaded.Add([&loaded](Environment*, const std::vector<Tolvar::FUnitOnObstacle>*) { loaded = true; });
    env->Load(levelIndex, nullptr);
    constexpr float dt = 1.f / 30.f;
    int frames = 0;
    while (!loaded && frames < 100000) {
        clock.Advance(dt);
        engine::Application::Step(dt);
        ++frames;
    }
    return frames;
}

double BareObjects(std::size_t count) {
    const auto start = Clock::now();
    for (std::size_t i = 0; i < count; ++i) engine::GameObject::Create("bare");
    const double seconds = Seconds(Clock::now() - start);
    engine::World::DestroyAll();
    return seconds;
}

void BenchLoad(benchmark::State& state, int levelIndex) {
    auto clock = std::make_shared<engine::ManualClock>();
    engine::Clock::SetCurrent(clock);
    double load = 0, bare = 0, frames = 0, objects = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Environment* env = MakeScene();
        frames += LoadLevel(env, levelIndex, *clock);
        load += Seconds(Clock::now() - start);
        // Everything the level start made: the scene, its pool, the board and its dressing.
        const std::size_t made = engine::World::ObjectCount();
        objects += static_cast<double>(made);
        engine::Application::ResetForTests();
        bare += BareObjects(made);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = load / n * 1e3;
    state.counters["frames"] = frames / n;
    state.counters["objects"] = objects / n;
    state.counters["bare_ms"] = bare / n * 1e3;
    state.counters["ratio"] = bare > 0 ? load / bare : 0;
    engine::Application::ResetForTests();
    engine::Clock::SetCurrent(nullptr);
}

void BM_LoadLargestAuthoredLevel(benchmark::State& state) { BenchLoad(state, LargestAuthoredLevel()); }
BENCHMARK(BM_LoadLargestAuthoredLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadGeneratedLevel100(benchmark::State& state) { BenchLoad(state, 100); }
BENCHMARK(BM_LoadGeneratedLevel100)->Unit(benchmark::kMillisecond)->Iterations(5);

// A new unit placed anywhere near a point: depth 99 with diagonals, over the loaded largest
// level with one free cell left in the far corner.
void BM_NearestFreeCellDepth99Diagonal(benchmark::State& state) {
    auto clock = std::make_shared<engine::ManualClock>();
    engine::Clock::SetCurrent(clock);
    Environment* env = MakeScene();
    LoadLevel(env, LargestAuthoredLevel(), *clock);
    Tolvar::Grid& grid = *env->Grid2D();
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            if (!grid.IsCellFree({x, y})) continue;
            auto* filler = engine::GameObject::Create("filler")->AddComponent<Tolvar::GridObject>();
            env->PlaceObjOnGrid(filler, {x, y});
        }
    }
    env->RemoveObjFromGrid(grid.GetGridObject(grid.Width() - 1, grid.Height() - 1));
    bool bValid = false;
    const engine::Vector3 from(grid.GetWorldPosition(0, 0, bValid));

    double search = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(grid.GetNearestFreeCell(from, true, 99));
        search += Seconds(Clock::now() - start);
    }
    engine::Application::ResetForTests();
    constexpr std::size_t sample = 10000;
    const double bareOne = BareObjects(sample) / sample;
    const auto n = static_cast<double>(state.iterations());
    state.counters["search_us"] = search / n * 1e6;
    state.counters["bare_object_us"] = bareOne * 1e6;
    state.counters["ratio"] = bareOne > 0 ? search / n / bareOne : 0;
    engine::Clock::SetCurrent(nullptr);
}
BENCHMARK(BM_NearestFreeCellDepth99Diagonal)->Unit(benchmark::kMicrosecond);

}  // namespace
