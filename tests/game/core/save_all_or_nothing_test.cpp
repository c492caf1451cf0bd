// Every save of the game is one transaction of the preference file: a child process saving the
// real level is killed at every write of the save (just before and just after each), and the
// file it leaves holds either all the old records or all the new ones, never a mix.

#include <signal.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_backend.h"
#include "engine/prefs/sqlite_prefs.h"
#include "engine/prefs/temp_dir.h"
#include "engine/time/clock.h"
#include "framework/items/item.h"
#include "game/content/main_scene_road.h"
#include "game/core/f_user.h"
#include "game/core/game_instance.h"
#include "game/core/game_mode.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PrefValue;

// The file's store, ended by SIGKILL at one step: step 2n-1 is just before the n-th write
// (a set, a delete or the end of a batch), step 2n just after it.
class DyingPrefs final : public engine::PrefsBackend {
public:
    DyingPrefs(std::unique_ptr<engine::PrefsBackend> store, int dieAt, int* steps)
        : inner(std::move(store)), dieAt(dieAt), steps(steps) {}

    std::optional<PrefValue> Get(std::string_view key) override { return inner->Get(key); }
    bool HasKey(std::string_view key) override { return inner->HasKey(key); }
    bool Set(std::string_view key, const PrefValue& value) override {
        return Step([&] { return inner->Set(key, value); });
    }
    bool DeleteKey(std::string_view key) override {
        return Step([&] { return inner->DeleteKey(key); });
    }
    bool DeleteAll() override {
        return Step([&] { return inner->DeleteAll(); });
    }
    bool BeginBatch() override { return inner->BeginBatch(); }
    bool EndBatch(bool commit) override {
        return Step([&] { return inner->EndBatch(commit); });
    }

private:
    template <class F>
    bool Step(F&& write) {
        Tick();
        const bool ok = write();
        Tick();
        return ok;
    }
    void Tick() {
        if (++*steps == dieAt) raise(SIGKILL);
    }

    std::unique_ptr<engine::PrefsBackend> inner;
    int dieAt;
    int* steps;
};

// Every row of the file, in key order.
std::string Snapshot(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT key, type, quote(value) FROM prefs ORDER BY key",
            [](void* out, int n, char** values, char**) {
                auto& text = *static_cast<std::string*>(out);
                for (int i = 0; i < n; ++i) text += std::string(values[i] ? values[i] : "NULL") + (i + 1 < n ? "|" : "\n");
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

void CopyStore(const fs::path& from, const fs::path& to) {
    for (const char* side : {"", "-wal", "-shm", "-journal"}) fs::remove(to.string() + side);
    fs::copy_file(from, to);
}

class SaveAllOrNothing : public roadtest::MainSceneRoad {
protected:
    void SetUp() override {
        MainSceneRoad::SetUp();
        ASSERT_FALSE(dir.path.empty());
        auto* root = engine::GameObject::Create("GameInstance");
        auto* user = root->AddComponent<Tolvar::User>();
        user->UserData = Tolvar::FUser::New();
        instance = root->AddComponent<Tolvar::GameInstance>();
        instance->Usr = user;
        mode = Run();
        ASSERT_NE(mode, nullptr);
        mode->AddBoostAllMining();
        Advance(1);
        shared = static_cast<int*>(mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        ASSERT_NE(shared, MAP_FAILED);
    }
    void TearDown() override {
        if (shared && shared != MAP_FAILED) munmap(shared, sizeof(int));
        PlayerPrefs::UseMemory();
        MainSceneRoad::TearDown();
    }

    // The save run in a child on `file`, dying at `dieAt` (0: never); how it ended.
    int SaveInChild(const fs::path& file, int dieAt, const std::function<void()>& save) {
        *shared = 0;
        PlayerPrefs::UseMemory();  // no open connection may cross the fork
        const pid_t child = fork();
        if (child == 0) {
            PlayerPrefs::SetBackend(std::make_unique<DyingPrefs>(engine::OpenSqlitePrefs(file), dieAt, shared));
            save();
            PlayerPrefs::SetBackend(nullptr);  // closes the file
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    // The store before the save (`before` run on the file first), the store after it, and the
    // store left by every death in between.
    void Check(const char* what, const std::function<void()>& before, const std::function<void()>& save) {
        const fs::path file = dir.path / "prefs.db", old = dir.path / "old.db", work = dir.path / "work.db";
        PlayerPrefs::UseFile(file);
        before();
        PlayerPrefs::UseMemory();
        fs::copy_file(file, old, fs::copy_options::overwrite_existing);
        const std::string oldRows = Snapshot(old);

        CopyStore(old, work);
        const int status = SaveInChild(work, 0, save);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what;
        const int steps = *shared;
        const std::string newRows = Snapshot(work);
        ASSERT_NE(oldRows, newRows) << what;
        ASSERT_GE(steps, 4) << what;

        int sawOld = 0, sawNew = 0;
        for (int dieAt = 1; dieAt <= steps; ++dieAt) {
            CopyStore(old, work);
            const int died = SaveInChild(work, dieAt, save);
            ASSERT_TRUE(WIFSIGNALED(died) && WTERMSIG(died) == SIGKILL) << what << " step " << dieAt;
            const std::string rows = Snapshot(work);
            sawOld += rows == oldRows;
            sawNew += rows == newRows;
            EXPECT_TRUE(rows == oldRows || rows == newRows) << what << ": killed at step " << dieAt << " of " << steps
                                                            << ", the file holds\n" << rows;
        }
        EXPECT_GT(sawOld, 0) << what;
        EXPECT_GT(sawNew, 0) << what;  // killed right after the commit
    }

    tolvar_test::TempDir dir;
    Tolvar::GameInstance* instance = nullptr;
    Tolvar::GameMode* mode = nullptr;
    int* shared = nullptr;
};

TEST_F(SaveAllOrNothing, TheFocusLossSaveOfTheUserAndTheLevel) {
    Check(
        "focus loss", [this] { instance->Save(); },
        [this] {
            // A minute later, with more gems and the level's map moved on.
            clock->Advance(60);
            mode->ItemDelta(ZarnPlugin::Item("Resource", "HARD", 5));
            instance->GetUserData()->FreeBox = std::make_shared<ZarnPlugin::FLootBox>();
            instance->GetUserData()->FreeBox->UID = "FreeBox";
            if (mode->Env) mode->Env->LastSaveTime = engine::Clock::Current().UtcNow();
            instance->Save();
        });
}

TEST_F(SaveAllOrNothing, TheLevelCompletion) {
    Check("level completion", [this] { instance->Save(); }, [this] {
        clock->Advance(60);
        mode->LevelComplete();
    });
}

}  // namespace
