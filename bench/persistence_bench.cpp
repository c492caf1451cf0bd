// What saving and loading a whole record costs over the bare store: a record of 1,000 items
// through Persistence into the preference file, against SQLite doing only the write (or read)
// of the same stored text with the same settings. Both run in turn in every iteration, so disk
// noise falls on both; "ratio" is Persistence's time over SQLite's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/prefs/temp_dir.h"
#include "engine/time/date_time.h"
#include "framework/items/item_store.h"
#include "framework/persistence/persistence.h"
#include "raw_store.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::PlayerPrefs;
using ZarnPlugin::Persistence;

struct FBenchUser {
    std::shared_ptr<ZarnPlugin::ItemStore> Items = std::make_shared<ZarnPlugin::ItemStore>();
    int CurrentLevelIndex = 0;
    engine::DateTime LastSeen;
    std::vector<std::string> Tags;
};
ZARN_FIELDS(FBenchUser, Items, CurrentLevelIndex, LastSeen, Tags)

constexpr const char* Key = "FBenchUser";

FBenchUser MakeUser() {
    static constexpr const char* types[] = {"Resource", "Card", "Unit", "Building", "Boost",
                                            "Chest", "Skin", "Booster", "Ticket", "Part"};
    FBenchUser user;
    for (int i = 0; i < 1000; ++i) {
        const std::string type = types[i % 10];
        user.Items->Add(ZarnPlugin::Item(type, type + "_" + std::to_string(i), 1 + i * 37 % 5000, i % 7), true);
    }
    user.CurrentLevelIndex = 12;
    user.LastSeen = engine::DateTime::FromParts(2024, 3, 1, 10, 0, 0, engine::DateTimeKind::Utc);
    user.Tags = {"tutorial_done", "first_merge", "mine_open"};
    return user;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Report(benchmark::State& state, double persistence, double raw, std::size_t bytes) {
    const auto n = static_cast<double>(state.iterations());
    if (n == 0 || raw <= 0) return;
    state.counters["persistence_us"] = persistence / n * 1e6;
    state.counters["sqlite_us"] = raw / n * 1e6;
    state.counters["ratio"] = persistence / raw;
    state.SetLabel(std::to_string(bytes) + " bytes stored");
}

// Both stores open in a fresh folder; the preference file is let go before the folder goes.
struct Stores {
    tolvar_test::TempDir dir;
    std::unique_ptr<benchsupport::RawStore> raw;

    bool Open() {
        if (dir.path.empty()) return false;
        PlayerPrefs::UseFile(dir.path / "prefs.db");
        raw = std::make_unique<benchsupport::RawStore>(dir.path / "raw.db");
        return raw->ok;
    }
    ~Stores() { PlayerPrefs::UseMemory(); }
};

void BM_SaveRecordOf1000Items(benchmark::State& state) {
    Stores stores;
    if (!stores.Open()) {
        state.SkipWithError("cannot open the stores in a temp folder");
        return;
    }
    const FBenchUser user = MakeUser();
    Persistence::SaveEncrypted(Key, user);
    const std::string stored = PlayerPrefs::GetString(std::string(Key) + "_cr");

    benchsupport::Turns turns;
    const auto raw = [&] { return stores.raw->Write(Key, stored); };
    const auto ours = [&] { Persistence::SaveEncrypted(Key, user); };
    for (auto _ : state)
        if (!turns.Run(raw, ours)) {
            state.SkipWithError("raw write failed");
            return;
        }
    Report(state, turns.ourSeconds, turns.rawSeconds, stored.size());
}
BENCHMARK(BM_SaveRecordOf1000Items)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadRecordOf1000Items(benchmark::State& state) {
    Stores stores;
    if (!stores.Open()) {
        state.SkipWithError("cannot open the stores in a temp folder");
        return;
    }
    Persistence::SaveEncrypted(Key, MakeUser());
    const std::string stored = PlayerPrefs::GetString(std::string(Key) + "_cr");
    if (!stores.raw->Write(Key, stored)) {
        state.SkipWithError("raw write failed");
        return;
    }

    using Ptr = std::shared_ptr<FBenchUser>;
    double persistence = 0, raw = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const Ptr user = Persistence::GetEncrypted<Ptr>(Key);
        const auto loaded = Clock::now();
        const std::string text = stores.raw->Read(Key);
        const auto read = Clock::now();
        if (!user || user->Items->Get("Part", "Part_999") == nullptr || text.size() != stored.size()) {
            state.SkipWithError("the record did not read back");
            return;
        }
        benchmark::DoNotOptimize(text.data());
        persistence += Seconds(loaded - start);
        raw += Seconds(read - loaded);
    }
    Report(state, persistence, raw, stored.size());
}
BENCHMARK(BM_LoadRecordOf1000Items)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
