/*
 * Brings the game to a full, settled board without a window, for benchmarks to time. FreshRun
 * comes first: it resets the process-wide state and hands back the manual clock that the other
 * calls step. FullBoard then saves a user at level 100, runs the loading scene until play begins,
 * fills the board with units and sets the mines working. DataFolder supplies the shipped data or a
 * taller copy, built once per row count and deleted at exit.
 */
#include "full_board.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random.h"
#include "engine/scene/scene_manager.h"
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

namespace benchsupport {

namespace fs = std::filesystem;

namespace {

// Each generated prototype `rows` times taller: its mines and gateways repeat in every copy of
// its rows, the level gate moves to the top, the forge stays at the bottom.
nlohmann::json TallerLevels(nlohmann::json levels, int rows) {
    // With a height of 20 and 3 rows, the new height is 60, a mine at y 5 is repeated at 5, 25 and
    // 45, and a gate at y 19 moves to 19 + 20 * 2 = 59.
    for (auto& proto : levels["ProcGeneratedLevels"]) {
        const int height = proto["GridSize"]["y"].get<int>();
        proto["GridSize"]["y"] = height * rows;
        nlohmann::json objects = nlohmann::json::array();
        for (const auto& object : proto["Objects"]) {
            const std::string uid = object.value("UID", "");
            if (uid == "Forge") {
                objects.push_back(object);
            } else if (uid == "LevelGate") {
                auto moved = object;
                moved["GridPosition"]["y"] = object["GridPosition"]["y"].get<int>() + height * (rows - 1);
                objects.push_back(moved);
            } else {
                for (int copy = 0; copy < rows; ++copy) {
                    auto repeated = object;
                    repeated["GridPosition"]["y"] = object["GridPosition"]["y"].get<int>() + height * copy;
                    objects.push_back(repeated);
                }
            }
        }
        proto["Objects"] = objects;
    }
    return levels;
}

// The copies live in the temp folder for the run and go with it.
struct TallerData {
    std::map<int, fs::path> folders;
    ~TallerData() {
        // Errors go into ec and are ignored, since an exception leaving a destructor would end the
        // process.
        std::error_code ec;
        for (const auto& [rows, folder] : folders) fs::remove_all(folder, ec);
    }
};

// Links everything except levels.json, the one file that differs, so config has to be a real
// folder with links inside it. The process id in the name keeps runs going on at the same time
// apart.
fs::path MakeTallerData(int rows) {
    const fs::path source = DataFolder();
    const fs::path folder = fs::temp_directory_path() / ("tolvar-bench-rows" + std::to_string(rows) + "-" + std::to_string(getpid()));
    std::error_code ec;
    // A folder left by an earlier process with the same id would make create_symlink throw on
    // names that already exist.
    fs::remove_all(folder, ec);
    fs::create_directories(folder / "config");
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "config") fs::create_symlink(entry.path(), folder / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(source / "config"))
        if (entry.path().filename() != "levels.json")
            fs::create_symlink(entry.path(), folder / "config" / entry.path().filename());
    std::ifstream in(source / "config" / "levels.json");
    const nlohmann::json levels = nlohmann::json::parse(in);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // folder is returned.
    std::ofstream(folder / "config" / "levels.json") << TallerLevels(levels, rows).dump();
    return folder;
}

// Frames from "Loading" until the level is in play; the game mode, or null after the limit.
Tolvar::GameMode* RunUntilPlaying(engine::ManualClock& clock) {
    engine::SceneManager::LoadSceneNow("Loading");
    // The limit is 1800 frames, one simulated minute at 1/30 s each. The check comes before the
    // step, so no frame runs once play has begun.
    for (int frames = 0; frames < 30 * 60; ++frames) {
        auto* mode = engine::FindObjectOfType<Tolvar::GameMode>();
        if (mode && mode->GState && mode->GState->bRunnnig) return mode;
        Step(clock);
    }
    return nullptr;
}

}  // namespace

fs::path DataFolder(int rows) {
    if (rows <= 1) return fs::path(TOLVAR_SOURCE_DIR) / "data";
    // Static, so each height is built once per process and its destructor removes the copies at
    // normal exit.
    static TallerData made;
    auto& folder = made.folders[rows];
    if (folder.empty()) folder = MakeTallerData(rows);
    return folder;
}

std::shared_ptr<engine::ManualClock> FreshRun(const fs::path& data) {
    engine::Application::ResetForTests();
    auto clock = std::make_shared<engine::ManualClock>();
    engine::Clock::SetCurrent(clock);
    engine::Random::InitState(12345);  // the same generated level every run
    // The store is switched to memory before it is cleared, so DeleteAll does not act on a saved
    // file.
    engine::PlayerPrefs::UseMemory();
    engine::PlayerPrefs::DeleteAll();
    engine::Assets::SetDataFolder(data);
    ZarnPlugin::Persistence::SetLang(ZarnPlugin::Constants::Lang::en);
    Tolvar::Content::RegisterGameContent();
    return clock;
}

void Step(engine::ManualClock& clock) {
    clock.Advance(Dt);
    engine::Application::Step(Dt);
}

// Clears the scene and installs its own clock, so call it only after the board's measurements are
// taken. It divides by frames, which must be above zero.
double EmptyFrameSeconds(int frames) {
    using SteadyClock = std::chrono::steady_clock;
    engine::Application::ResetForTests();
    auto clock = std::make_shared<engine::ManualClock>();
    engine::Clock::SetCurrent(clock);
    const auto start = SteadyClock::now();
    for (int i = 0; i < frames; ++i) Step(*clock);
    return std::chrono::duration<double>(SteadyClock::now() - start).count() / frames;
}

Tolvar::GameMode* FullBoard(engine::ManualClock& clock, BoardCounts& counts) {
    const auto user = Tolvar::FUser::New();
    // Saved before the loading scene runs, so that the game finds this level when it starts.
    user->CurrentLevelIndex = 100;
    user->Save();
    Tolvar::GameMode* mode = RunUntilPlaying(clock);
    if (!mode || !mode->UController || !mode->BController) return nullptr;
    Tolvar::UnitController& controller = *mode->UController;
    // Spawns until the unit limit is reached or a spawn is refused; the guard caps it at 1000
    // tries.
    for (int guard = 0; guard < 1000 && !mode->GState->IsUnitsLimitReached(); ++guard)
        if (!controller.SpawnFreeUnitSpawner(1)) break;
    for (int i = 0; i < 60; ++i) Step(clock);  // the eggs land
    // Ends when the list is empty or its front is null, so it relies on OnPickup taking the egg
    // out of the list.
    while (controller.FutureUnits && !controller.FutureUnits->empty()) {
        Tolvar::UnitPickup* egg = controller.FutureUnits->front().Get();
        if (!egg) break;
        egg->OnPickup();
    }
    counts.units = controller.Units() ? static_cast<int>(controller.Units()->size()) : 0;
    counts.mines = 0;
    if (mode->BController->AllBuildings)
        for (const auto& B : *mode->BController->AllBuildings) {
            // The list holds other buildings as well; the cast gives null for those and they are
            // skipped.
            auto* mine = dynamic_cast<Tolvar::Mine*>(B.Get());
            if (!mine) continue;
            // Only a locked mine is unlocked, but each one is then activated and automated. It is
            // counted only if it really ended up in production.
            if (mine->CurrentState == Tolvar::Building::EState::LOCKED) mine->SwitchState(Tolvar::Building::EState::UNLOCKED);
            mine->OnActivateClick();
            mine->OnAutomateSuccessful();
            if (mine->CurrentState == Tolvar::Building::EState::PRODUCTION) ++counts.mines;
        }
    for (int i = 0; i < 30; ++i) Step(clock);  // settle the effects of the set-up
    // Taken after the last steps, so the count describes the board that is about to be timed.
    counts.objects = engine::World::ObjectCount();
    return mode;
}

}  // namespace benchsupport
