// What a save costs the player: one SetString committed and synced to the preference file,
// for a small setting and for a record-sized value.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/prefs/temp_dir.h"

namespace {

void BM_PlayerPrefsSetStringToFile(benchmark::State& state) {
    const tolvar_test::TempDir dir;
    if (dir.path.empty()) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    engine::PlayerPrefs::UseFile(dir.path / "prefs.db");
    const std::string value(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) engine::PlayerPrefs::SetString("bench", value);
    state.SetBytesProcessed(state.iterations() * state.range(0));
    engine::PlayerPrefs::UseMemory();  // close the file before its folder goes
}

}  // namespace

BENCHMARK(BM_PlayerPrefsSetStringToFile)->Arg(64)->Arg(16 << 10);
