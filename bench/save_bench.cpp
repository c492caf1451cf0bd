// The save a player triggers by leaving the game: the focus-loss save of the biggest board
// (generated level 100, unit limit reached, every mine producing) into the preference file,
// against one raw SQLite transaction writing the same stored texts with the same journal and
// sync settings. Both run in turn in every iteration; "ratio" is the save's time over SQLite's.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/temp_dir.h"
#include "engine/time/clock.h"
#include "full_board.h"
#include "game/core/game_instance.h"
#include "game/core/game_mode.h"
#include "raw_store.h"

namespace {

using engine::PlayerPrefs;

// Level 100 in play from a fresh start, filled as in the full-board frame benchmark, with
// every mine boosted.
Tolvar::GameMode* BoostedFullBoard(engine::ManualClock& clock) {
    benchsupport::BoardCounts counts;
    Tolvar::GameMode* mode = benchsupport::FullBoard(clock, counts);
    if (!mode) return nullptr;
    mode->AddBoostAllMining();
    for (int i = 0; i < 30; ++i) benchsupport::Step(clock);
    return mode;
}

void BM_FocusLossSaveOfFullBoard(benchmark::State& state) {
    auto clock = benchsupport::FreshRun();
    if (!BoostedFullBoard(*clock) || !Tolvar::GameInstance::Exist()) {
        state.SkipWithError("level 100 did not start");
        return;
    }
    const tolvar_test::TempDir dir;
    if (dir.path.empty()) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    Tolvar::GameInstance& instance = Tolvar::GameInstance::I();
    PlayerPrefs::UseFile(dir.path / "prefs.db");
    instance.Save();
    // What the save stores, to be written raw.
    std::vector<std::pair<std::string, std::string>> rows;
    std::size_t bytes = 0;
    for (const char* key : {"FUserItemsKey", "FLevelIndex", "FreeBox", "FSaveMap", "FGameState", "ActiveBoosts"}) {
        const std::string name = std::string(key) + "_cr";
        if (!PlayerPrefs::HasKey(name)) continue;
        rows.emplace_back(name, PlayerPrefs::GetString(name));
        bytes += rows.back().second.size();
    }
    benchsupport::RawStore raw(dir.path / "raw.db");
    if (!raw.ok) {
        state.SkipWithError("cannot open the raw store");
        return;
    }

    benchsupport::Turns turns;
    for (auto _ : state)
        if (!turns.Run([&] { return raw.WriteAll(rows); }, [&] { instance.Save(); })) {
            state.SkipWithError("raw write failed");
            return;
        }
    const double save = turns.ourSeconds, baseline = turns.rawSeconds;
    const auto n = static_cast<double>(state.iterations());
    if (n > 0 && baseline > 0) {
        state.counters["save_ms"] = save / n * 1e3;
        state.counters["sqlite_ms"] = baseline / n * 1e3;
        state.counters["ratio"] = save / baseline;
        state.counters["records"] = static_cast<double>(rows.size());
        state.SetLabel(std::to_string(bytes) + " bytes stored");
    }
    PlayerPrefs::UseMemory();  // close the file before its folder goes
    engine::Application::ResetForTests();
    engine::Clock::SetCurrent(nullptr);
}
BENCHMARK(BM_FocusLossSaveOfFullBoard)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
