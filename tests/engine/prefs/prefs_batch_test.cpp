// A batch of preference writes is one transaction: kept whole when the outermost batch ends,
// dropped whole when a write in it fails or an exception ends it; a batch inside another joins it.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/temp_dir.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::PrefsBatch;

// Each test starts from three stored records and no "d", so a changed value, a deleted key and an
// added key can all be told from the old state.
class PrefsBatchStore : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        Open();
        PlayerPrefs::SetString("a", "old a");
        PlayerPrefs::SetInt("b", 1);
        PlayerPrefs::SetString("c", "old c");
    }
    void TearDown() override { PlayerPrefs::UseMemory(); }
    void Open() {
        if (GetParam()) PlayerPrefs::UseFile(dir.path / "prefs.db");
        else PlayerPrefs::UseMemory();
    }
    // For the file, what is read after this comes from a new connection.
    void Reopen() {
        if (GetParam()) Open();
    }
    // Covers all four keys, "d" by its absence, so a batch that was kept only in part fails here.
    static bool Old() {
        return PlayerPrefs::GetString("a") == "old a" && PlayerPrefs::GetInt("b") == 1 &&
               PlayerPrefs::GetString("c") == "old c" && !PlayerPrefs::HasKey("d");
    }

    tolvar_test::TempDir dir;
};

INSTANTIATE_TEST_SUITE_P(Backends, PrefsBatchStore, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SqliteFile" : "Memory"; });

TEST_P(PrefsBatchStore, ABatchIsKeptWholeAndABatchInsideItJoinsIt) {
    LogCapture log;
    // Zero means that no batch is open.
    EXPECT_EQ(PlayerPrefs::BatchId(), 0u);
    {
        // The object is the batch: it begins here and ends with the enclosing scope, so it needs a
        // name to live that long.
        const PrefsBatch outer;
        const auto id = PlayerPrefs::BatchId();
        EXPECT_NE(id, 0u);
        PlayerPrefs::SetString("a", "new a");
        {
            const PrefsBatch inner;
            EXPECT_EQ(PlayerPrefs::BatchId(), id);  // one save
            PlayerPrefs::SetInt("b", 2);
            PlayerPrefs::DeleteKey("c");
        }
        // The end of `inner` has not closed the batch; this write still belongs to it.
        PlayerPrefs::SetFloat("d", 0.5f);
        EXPECT_EQ(PlayerPrefs::GetString("a"), "new a");  // the batch reads its own writes
        EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    }
    EXPECT_EQ(PlayerPrefs::BatchId(), 0u);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("a"), "new a");
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetFloat("d"), 0.5f);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_P(PrefsBatchStore, AnExceptionThatEndsABatchLeavesTheOldRecords) {
    LogCapture log;
    try {
        const PrefsBatch outer;
        PlayerPrefs::SetString("a", "new a");
        // Unwinding ends `inner` before `outer`, and neither may keep its writes.
        const PrefsBatch inner;
        PlayerPrefs::SetInt("b", 2);
        PlayerPrefs::SetString("d", "new d");
        throw std::runtime_error("the save went wrong half way");
    } catch (const std::runtime_error&) {
    }
    // Checked twice: on the open store, which must have gone back by itself, and after reopening,
    // for what the file holds.
    EXPECT_TRUE(Old());
    Reopen();
    EXPECT_TRUE(Old());
    // The 3 are "a", "b" and "d", counted across both batches, and a single message covers them.
    EXPECT_EQ(log.Count(LogLevel::Error, "none of its 3 writes were kept"), 1);

    PlayerPrefs::SetString("a", "later");  // the store goes on as before
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("a"), "later");
}

// The file's own refusal in the middle of a batch: a trigger that aborts the write of one key.
TEST(PrefsBatchFile, AFailureInsideABatchLeavesTheOldRecords) {
    tolvar_test::TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    const auto file = dir.path / "prefs.db";
    // Opening the file and writing to it creates the table that the trigger below is attached to.
    PlayerPrefs::UseFile(file);
    PlayerPrefs::SetString("a", "old a");
    PlayerPrefs::SetInt("b", 1);
    PlayerPrefs::SetString("c", "old c");
    {
        // A second connection of the test's own, closed before the batch begins so that it cannot
        // hold a lock on the file.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // Only the write of "b" is refused. In SQLite, ABORT undoes the failing statement but
        // leaves the transaction open with its earlier changes, so dropping "a" and "c" is up to
        // the batch.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'b' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    LogCapture log;
    {
        const PrefsBatch batch;
        PlayerPrefs::SetString("a", "new a");
        PlayerPrefs::DeleteKey("c");
        PlayerPrefs::SetInt("b", 2);  // refused
        // This write follows the failure and would be accepted by itself, yet it must not be kept
        // either.
        PlayerPrefs::SetString("d", "new d");
    }
    const auto old = [] {
        return PlayerPrefs::GetString("a") == "old a" && PlayerPrefs::GetInt("b") == 1 &&
               PlayerPrefs::GetString("c") == "old c" && !PlayerPrefs::HasKey("d");
    };
    EXPECT_TRUE(old());
    // Moving to memory and back gives a new connection, so the second check reads what the file
    // really holds.
    PlayerPrefs::UseMemory();
    PlayerPrefs::UseFile(file);
    EXPECT_TRUE(old());
    // One message names the refused write, and the next line expects one for the batch as a whole.
    EXPECT_EQ(log.Count(LogLevel::Error, "could not save \"b\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "a save could not be completed"), 1);
    // Lets go of the file before `dir` is destroyed at the end of the test.
    PlayerPrefs::UseMemory();
}

}  // namespace
