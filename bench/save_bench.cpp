// The save a player triggers by leaving the game: the focus-loss save of the biggest board
// (generated level 100, unit limit reached, every mine producing) into the preference file,
// against one raw SQLite transaction writing the same stored texts with the same journal and
// sync settings. Both run in turn in every iteration; "ratio" is the save's time over SQLite's.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/temp_dir.h"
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
#include "game/core/game_instance.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
using engine::PlayerPrefs;
constexpr float Dt = 1.f / 30.f;

double Seconds(SteadyClock::duration d) { return std::chrono::duration<double>(d).count(); }

void Step(engine::ManualClock& clock) {
    clock.Advance(Dt);
    engine::Application::Step(Dt);
}

// Level 100 in play from a fresh start, filled as in the full-board frame benchmark.
Tolvar::GameMode* FullBoard(engine::ManualClock& clock) {
    PlayerPrefs::UseMemory();
    PlayerPrefs::DeleteAll();
    engine::Assets::SetDataFolder(std::string(TOLVAR_SOURCE_DIR) + "/data");
    ZarnPlugin::Persistence::SetLang(ZarnPlugin::Constants::Lang::en);
    Tolvar::Content::RegisterGameContent();
    const auto user = Tolvar::FUser::New();
    user->CurrentLevelIndex = 100;
    user->Save();
    engine::SceneManager::LoadSceneNow("Loading");
    Tolvar::GameMode* mode = nullptr;
    for (int frames = 0; frames < 30 * 30 && !mode; ++frames) {
        auto* found = engine::FindObjectOfType<Tolvar::GameMode>();
        if (found && found->GState && found->GState->bRunnnig) mode = found;
        else Step(clock);
    }
    if (!mode || !mode->UController || !mode->BController) return nullptr;
    Tolvar::UnitController& units = *mode->UController;
    for (int guard = 0; guard < 1000 && !mode->GState->IsUnitsLimitReached(); ++guard)
        if (!units.SpawnFreeUnitSpawner(1)) break;
    for (int i = 0; i < 60; ++i) Step(clock);
    while (units.FutureUnits && !units.FutureUnits->empty()) {
        Tolvar::UnitPickup* egg = units.FutureUnits->front().Get();
        if (!egg) break;
        egg->OnPickup();
    }
    if (mode->BController->AllBuildings)
        for (const auto& B : *mode->BController->AllBuildings) {
            auto* mine = dynamic_cast<Tolvar::Mine*>(B.Get());
            if (!mine) continue;
            if (mine->CurrentState == Tolvar::Building::EState::LOCKED)
                mine->SwitchState(Tolvar::Building::EState::UNLOCKED);
            mine->OnActivateClick();
            mine->OnAutomateSuccessful();
        }
    mode->AddBoostAllMining();
    for (int i = 0; i < 30; ++i) Step(clock);
    return mode;
}

// The bare store: the preference table's shape and settings, one prepared statement, one
// transaction for all the texts.
class RawStore {
public:
    explicit RawStore(const std::filesystem::path& path) {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return;
        ok = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") &&
             Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)") &&
             sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, 3, ?2)", -1, &write,
                                nullptr) == SQLITE_OK;
    }
    ~RawStore() {
        sqlite3_finalize(write);
        sqlite3_close(db);
    }
    RawStore(const RawStore&) = delete;
    RawStore& operator=(const RawStore&) = delete;

    bool WriteAll(const std::vector<std::pair<std::string, std::string>>& rows) {
        if (!Exec("BEGIN IMMEDIATE")) return false;
        for (const auto& [key, text] : rows) {
            sqlite3_bind_text(write, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(write, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            const bool done = sqlite3_step(write) == SQLITE_DONE;
            sqlite3_reset(write);
            if (!done) return Exec("ROLLBACK") && false;
        }
        return Exec("COMMIT");
    }

    bool ok = false;

private:
    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    sqlite3* db = nullptr;
    sqlite3_stmt* write = nullptr;
};

void BM_FocusLossSaveOfFullBoard(benchmark::State& state) {
    engine::Application::ResetForTests();
    auto clock = std::make_shared<engine::ManualClock>();
    engine::Clock::SetCurrent(clock);
    if (!FullBoard(*clock) || !Tolvar::GameInstance::Exist()) {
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
    RawStore raw(dir.path / "raw.db");
    if (!raw.ok) {
        state.SkipWithError("cannot open the raw store");
        return;
    }

    double save = 0, baseline = 0;
    bool rawFirst = false;
    for (auto _ : state) {
        for (int step = 0; step < 2; ++step) {
            const auto start = SteadyClock::now();
            if ((step == 0) == rawFirst) {
                if (!raw.WriteAll(rows)) {
                    state.SkipWithError("raw write failed");
                    return;
                }
                baseline += Seconds(SteadyClock::now() - start);
            } else {
                instance.Save();
                save += Seconds(SteadyClock::now() - start);
            }
        }
        rawFirst = !rawFirst;
    }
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
