/*
 * Puts the file-backed preference store through reopening, damaged files, an unusable folder and a
 * killed process, then judges it by the values read back and the log entries captured. PlayerPrefs
 * is one store for the whole process, so the tests switch it between memory and a file, and let go
 * of a file before they spoil it or delete it. The fixture supplies a temporary folder and starts
 * in memory, leaving each test to prepare the path before it opens the store.
 */
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>
#include <algorithm>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/temp_dir.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

class SqlitePrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        file = dir.path / "prefs.db";
        PlayerPrefs::UseMemory();
    }
    void TearDown() override { PlayerPrefs::UseMemory(); }

    // Passing through memory closes the store first, so the values read next come from the file
    // and not from a connection still open.
    void Reopen() {
        PlayerPrefs::UseMemory();
        PlayerPrefs::UseFile(file);
    }

    static std::string Bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // With the default mode the file is created or emptied. With an empty mode it must already
    // exist, and whatever lies past the new bytes is kept.
    static void WriteBytes(const fs::path& path, const std::string& bytes, std::ios::openmode mode = std::ios::trunc) {
        std::ofstream out(path, std::ios::binary | std::ios::in | std::ios::out | mode);
        out.seekp(0);
        out << bytes;
    }

    tolvar_test::TempDir dir;
    fs::path file;
};

TEST_F(SqlitePrefsFile, KeepsEveryWriteAcrossClosingAndReopening) {
    file = dir.path / "new" / "folders" / "prefs.db";  // folders are made as needed
    LogCapture log;
    PlayerPrefs::UseFile(file);
    PlayerPrefs::SetString("name", "Ada");
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetInt("retyped", 1);
    PlayerPrefs::SetString("retyped", "now text");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    // Has to be checked while the store is open: SQLite normally removes this log when the last
    // connection closes.
    EXPECT_TRUE(fs::exists(file.string() + "-wal"));  // committed through the write-ahead log

    for (int open = 0; open < 2; ++open) {
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
        EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
        // The later text replaced the number under the same key, so reading an integer falls back
        // to the default given.
        EXPECT_EQ(PlayerPrefs::GetInt("retyped", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("retyped"), "now text");
        EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    }
    EXPECT_EQ(log.Entries().size(), 0u);
}

// Repeatable filler: the bytes start 7, 138, 18. As 251 is prime, 251 different values pass before
// the sequence repeats, so 4096-byte stretches do not look alike.
std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
    return bytes;
}

TEST_F(SqlitePrefsFile, AnUnreadableFileIsMovedAsideAndANewOneStarted) {
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> spoil;
        bool keepsBytes;  // the ".broken-" copy holds exactly what was there
    };
    const Case cases[] = {
        {"garbage bytes", [](const fs::path& f) { WriteBytes(f, Garbage(8192)); }, true},
        {"a database header over garbage",
         [](const fs::path& f) { WriteBytes(f, std::string("SQLite format 3\0", 16) + Garbage(8176)); }, true},
        {"a store with its pages after the first smashed",
         [this](const fs::path& f) {
             PlayerPrefs::UseFile(f);
             for (int i = 0; i < 50; ++i) PlayerPrefs::SetString(fmt::format("key{}", i), std::string(2000, 'v'));
             // Closing lets SQLite fold its write-ahead log into the main file, so the size and
             // bytes taken next include the 50 values of 2000 bytes.
             PlayerPrefs::UseMemory();
             const auto size = fs::file_size(f);
             ASSERT_GT(size, 8192u);
             // The first 4096 bytes stay valid and the length is unchanged, so the damage lies
             // behind a good header.
             WriteBytes(f, Bytes(f).substr(0, 4096) + Garbage(size - 4096), std::ios::openmode{});
         },
         true},
        {"a folder where the file should be", [](const fs::path& f) { fs::create_directory(f); }, false},
    };
    // Copies of earlier cases stay: a new one never replaces an old one.
    const auto brokenCopies = [this] {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir.path)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("prefs.db.broken-") && !name.ends_with("-wal") && !name.ends_with("-journal"))
                found.push_back(e.path());
        }
        return found;
    };
    std::size_t copies = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(file);
        PlayerPrefs::SetString("old", "value");  // in memory: must not leak into the new file
        c.spoil(file);
        const std::string before = c.keepsBytes ? Bytes(file) : std::string();

        LogCapture log;
        PlayerPrefs::UseFile(file);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, ".broken-"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_FALSE(PlayerPrefs::HasKey("old"));
        EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
        const auto found = brokenCopies();
        ASSERT_EQ(found.size(), ++copies);
        // Directory order says nothing about age, so the newest copy is the one whose path this
        // case's log names.
        const auto newest = std::find_if(found.begin(), found.end(), [&](const fs::path& p) {
            return log.Contains(p.string() + " and started");
        });
        ASSERT_NE(newest, found.end());
        if (c.keepsBytes) {
            EXPECT_EQ(Bytes(*newest), before);
        } else {
            EXPECT_TRUE(fs::is_directory(*newest));  // moved aside whole, never deleted
        }

        PlayerPrefs::SetInt("fresh", 7);
        Reopen();  // the new file is a sound store
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 7);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        PlayerPrefs::UseMemory();
    }
}

TEST_F(SqlitePrefsFile, AFolderThatCannotBeMadeLeavesValuesInMemory) {
    // A plain file stands where a parent folder is needed. That is an error and not a warning, as
    // nothing is moved aside.
    WriteBytes(dir.path / "plain-file", "not a folder");
    LogCapture log;
    PlayerPrefs::UseFile(dir.path / "plain-file" / "prefs.db");
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(Bytes(dir.path / "plain-file"), "not a folder");
    PlayerPrefs::SetInt("coins", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
}

// A writer killed at any instant leaves every key whole, and nothing it was told was saved is lost.
TEST_F(SqlitePrefsFile, AKilledWriterLeavesEveryKeyWholeAndKeepsWhatItSaved) {
    constexpr std::uint32_t keys = 40;
    const auto key = [](std::uint32_t k) { return fmt::format("key{}", k); };
    // Long enough to spill over a page, so a half-done write would show.
    const auto value = [](std::uint32_t round, std::uint32_t k) {
        // Round 2 of key 5 is "2:5:" and then 6000 times 'c'. Neighbouring rounds use different
        // letters, so a value pieced together from two of them matches neither.
        return fmt::format("{}:{}:", round, k) + std::string(6000, static_cast<char>('a' + round % 26));
    };

    // Shared, so the count stored by the child is seen here and outlives it; a private mapping
    // would be split at the fork.
    void* shared = mmap(nullptr, sizeof(std::uint32_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto& savedCount = *static_cast<std::uint32_t*>(shared);  // zeroed by mmap

    PlayerPrefs::UseMemory();  // no open connection may cross the fork
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PlayerPrefs::UseFile(file);
        std::atomic_ref<std::uint32_t> done(savedCount);
        for (std::uint32_t n = 0; n < 1'000'000; ++n) {
            PlayerPrefs::SetString(key(n % keys), value(n / keys, n % keys));
            // Counted after SetString has returned, so the count never runs ahead of what the
            // writer was told was saved.
            done.store(n + 1, std::memory_order_release);
        }
        _exit(3);
    }

    const std::atomic_ref<std::uint32_t> done(savedCount);
    // The wait ends at 3 * 40 + 20 = 140 writes or after 1.5 seconds, whichever comes first; on a
    // slow disk a single saved write is enough.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    int status = 0;
    bool ended = false;
    // Stop it mid-round, after a few rounds of overwrites.
    while (done.load(std::memory_order_acquire) < 3 * keys + keys / 2 && std::chrono::steady_clock::now() < deadline) {
        if (waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A child already reaped in the loop is left alone, since its process number may belong to
    // another process by now.
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    const std::uint32_t saved = done.load(std::memory_order_acquire);
    munmap(shared, sizeof(std::uint32_t));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";
    ASSERT_GT(saved, 0u);

    LogCapture log;
    PlayerPrefs::UseFile(file);
    EXPECT_EQ(log.Entries().size(), 0u);

    // After `written` writes key k holds its value of the last round that reached it.
    const auto mismatch = [&](std::uint32_t written) -> std::string {
        for (std::uint32_t k = 0; k < keys; ++k) {
            // Write n goes to key n % 40 in round n / 40. After 85 writes the last is n = 84, so
            // key4 holds round (84 - 4) / 40 = 2 while key5 still holds (84 - 5) / 40 = 1.
            const bool reached = written > k;
            if (PlayerPrefs::HasKey(key(k)) != reached) return fmt::format("{} present: {}", key(k), !reached);
            if (!reached) continue;
            const std::string got = PlayerPrefs::GetString(key(k), "<missing>");
            if (got != value((written - 1 - k) / keys, k))
                return fmt::format("{} holds \"{}...\" ({} bytes)", key(k), got.substr(0, 12), got.size());
        }
        return {};
    };
    // The write in flight when it died may or may not have landed.
    const std::string asSaved = mismatch(saved);
    // The kill can fall between the commit and the count. With 140 counted, key20 holds round 2,
    // or round 3 if the next write landed; the other keys are the same either way, so one of the
    // two pictures must fit completely.
    const std::string withOneMore = mismatch(saved + 1);
    EXPECT_TRUE(asSaved.empty() || withOneMore.empty())
        << "after " << saved << " saved writes: " << asSaved << " / with one more: " << withOneMore;
}

}  // namespace
