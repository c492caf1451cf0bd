// Copies kept aside: before a write that may overwrite what could not be read, the whole file
// is copied once as "prefs.db.unreadable-<UTC time>"; of the copies aside of either kind the 5
// newest stay, and only plain files are ever removed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

class CopyAside : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        file = dir.path / "prefs.db";
        PlayerPrefs::UseFile(file);
    }
    void TearDown() override { PlayerPrefs::UseMemory(); }

    // Copies of one kind ("unreadable", "broken"), their logs left out.
    std::vector<fs::path> Copies(const std::string& kind) const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir.path)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("prefs.db." + kind + "-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                found.push_back(e.path());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    static std::string ValueIn(const fs::path& copy, const char* key) {
        PlayerPrefs::UseFile(copy);
        std::string value = PlayerPrefs::GetString(key, "<none>");
        PlayerPrefs::UseMemory();
        return value;
    }

    tolvar_test::TempDir dir;
    fs::path file;
};

TEST_F(CopyAside, TheWholeFileIsCopiedOnceBeforeTheNextWriteAndWithoutTheOpenBatch) {
    PlayerPrefs::SetString("FSaveMap_cr", "the map that could not be read");
    PlayerPrefs::SetString("other", "kept too");
    LogCapture log;
    PlayerPrefs::KeepCopyBeforeNextWrite();
    EXPECT_TRUE(Copies("unreadable").empty());  // reading asks; only a write copies
    {
        const engine::PrefsBatch batch;
        PlayerPrefs::SetString("Lang", "written first in the save");
        PlayerPrefs::SetString("FSaveMap_cr", "a new map");
    }
    PlayerPrefs::KeepCopyBeforeNextWrite();  // once per store opened
    PlayerPrefs::SetString("FSaveMap_cr", "a newer map");
    const auto copies = Copies("unreadable");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, copies[0].string()), 1);
    EXPECT_EQ(PlayerPrefs::GetString("FSaveMap_cr"), "a newer map");
    PlayerPrefs::UseMemory();
    EXPECT_EQ(ValueIn(copies[0], "FSaveMap_cr"), "the map that could not be read");
    EXPECT_EQ(ValueIn(copies[0], "other"), "kept too");
    EXPECT_EQ(ValueIn(copies[0], "Lang"), "<none>");
}

TEST_F(CopyAside, TheFiveNewestCopiesOfEitherKindStayAndNoFolderIsDeleted) {
    // Older copies: a damaged file moved aside, a folder that only looks like a copy.
    std::ofstream(dir.path / "prefs.db.broken-20000101T000000Z") << "old damage";
    fs::create_directories(dir.path / "prefs.db.unreadable-20000101T000001Z" / "inside");
    fs::last_write_time(dir.path / "prefs.db.broken-20000101T000000Z",
                        fs::file_time_type::clock::now() - std::chrono::hours(24));
    LogCapture log;
    for (int i = 0; i < 6; ++i) {
        PlayerPrefs::SetInt("round", i);
        PlayerPrefs::KeepCopyBeforeNextWrite();
        PlayerPrefs::SetInt("after", i);
        PlayerPrefs::UseFile(file);  // a new run: it may copy again
    }
    PlayerPrefs::UseMemory();
    const auto copies = Copies("unreadable");
    EXPECT_TRUE(fs::is_directory(dir.path / "prefs.db.unreadable-20000101T000001Z" / "inside"));
    EXPECT_FALSE(fs::exists(dir.path / "prefs.db.broken-20000101T000000Z"));  // the oldest plain file
    std::vector<int> rounds;
    for (const auto& c : copies)
        if (fs::is_regular_file(c)) {
            PlayerPrefs::UseFile(c);
            rounds.push_back(PlayerPrefs::GetInt("round", -1));
            PlayerPrefs::UseMemory();
        }
    std::sort(rounds.begin(), rounds.end());
    EXPECT_EQ(rounds, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
