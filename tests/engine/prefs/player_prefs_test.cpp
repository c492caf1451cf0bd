/*
 * Checks that stored preferences come back exactly, that keys are told apart byte by byte, that
 * reading under another type gives the default, and where the default file lies. The store is
 * chosen globally through PlayerPrefs, so each fixture picks one and goes back to memory when it
 * ends. PlayerPrefsStore runs its cases once in memory and once on a file, where Reopen makes
 * later reads come from disk. PlayerPrefsDefaultFile changes environment variables instead and
 * puts them back afterwards.
 */
#include "engine/prefs/player_prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/prefs/temp_dir.h"

namespace {

using engine::PlayerPrefs;
namespace fs = std::filesystem;

TEST(PlayerPrefsDeathTest, BeforeAnyBackendIsChosenValuesLiveInMemory) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, where nothing was chosen yet
    // The block runs in the child process, so its exit code carries the outcome: 0 only when the
    // value reads as 5 and the key exists.
    EXPECT_EXIT(
        {
            PlayerPrefs::SetInt("coins", 5);
            std::exit(PlayerPrefs::GetInt("coins") == 5 && PlayerPrefs::HasKey("coins") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Every back end keeps the same promises: each case runs against memory and against a file.
class PlayerPrefsStore : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Checked before anything is opened, since without a folder of its own the store would get
        // a path relative to the working directory.
        ASSERT_FALSE(dir.path.empty());
        Open();
    }
    // Runs before the fixture's members are destroyed, so the store has let go of the file by the
    // time `dir` goes.
    void TearDown() override { PlayerPrefs::UseMemory(); }

    // For the file, what is read after this comes from a new connection.
    void Reopen() {
        // In memory nothing happens, and the values simply have to be there still.
        if (GetParam()) Open();
    }

private:
    // The path is the same throughout a test, so opening again finds what was written before.
    void Open() {
        if (GetParam()) PlayerPrefs::UseFile(dir.path / "prefs.db");
        else PlayerPrefs::UseMemory();
    }

    tolvar_test::TempDir dir;
};

INSTANTIATE_TEST_SUITE_P(Backends, PlayerPrefsStore, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SqliteFile" : "Memory"; });

// A NaN is unequal even to itself, so two of them count as the same whatever their bits.
// Everything else is compared by bits: 0.0f is 0x00000000 and -0.0f is 0x80000000, which == would
// call equal.
bool SameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);  // keeps -0 apart from 0
}

TEST_P(PlayerPrefsStore, ValuesComeBackExactly) {
    using L = std::numeric_limits<std::int32_t>;
    using F = std::numeric_limits<float>;
    const std::int32_t ints[] = {0, 1, -1, L::max(), L::min()};
    const float floats[] = {0.0f, -0.0f, 0.1f, -1.5f, F::max(), F::lowest(), F::min(), F::denorm_min(),
                            F::infinity(), -F::infinity(), F::quiet_NaN()};
    // The explicit length 10 covers "nul", the zero byte and "inside"; without it the string would
    // end after 3 characters. The SQL text must come back as plain data.
    const std::string strings[] = {"", "plain", std::string("nul\0inside", 10), "Привет, 🙂",
                                   "'); DROP TABLE prefs; --", std::string(100000, 'z')};
    // Each type has its own prefix, because "int0" and "float0" under one key would overwrite each
    // other.
    const auto key = [](const char* kind, std::size_t i) { return std::string(kind) + std::to_string(i); };

    for (std::size_t i = 0; i < std::size(ints); ++i) PlayerPrefs::SetInt(key("int", i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) PlayerPrefs::SetFloat(key("float", i), floats[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) PlayerPrefs::SetString(key("string", i), strings[i]);

    // The first pass reads right after the writes, the second after Reopen, so for the file it
    // sees only what reached the disk.
    for (int pass = 0; pass < 2; ++pass) {
        // Defaults no case holds, so a missing value cannot pass for a stored one.
        for (std::size_t i = 0; i < std::size(ints); ++i)
            EXPECT_EQ(PlayerPrefs::GetInt(key("int", i), 77), ints[i]) << i;
        for (std::size_t i = 0; i < std::size(floats); ++i)
            EXPECT_TRUE(SameFloat(PlayerPrefs::GetFloat(key("float", i), 77.0f), floats[i]))
                << i << ": " << PlayerPrefs::GetFloat(key("float", i), 77.0f) << " for " << floats[i];
        for (std::size_t i = 0; i < std::size(strings); ++i)
            EXPECT_EQ(PlayerPrefs::GetString(key("string", i), "<missing>"), strings[i]) << i;
        Reopen();
    }
}

TEST_P(PlayerPrefsStore, KeysAreExactByteStrings) {
    // Neighbours that a looser comparison would merge: letter case, outer spaces, a zero byte
    // inside, the LIKE wildcards. If "K" were taken for "k", the later write would win and "k"
    // would read 2 instead of 1.
    const std::string keys[] = {"", "k", "K", "k ", " k", std::string("k\0ey", 4), "k%", "k_", "ключ",
                                "quote'\"key", "x' OR '1'='1"};
    for (std::size_t i = 0; i < std::size(keys); ++i) PlayerPrefs::SetInt(keys[i], static_cast<std::int32_t>(i));
    Reopen();
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_TRUE(PlayerPrefs::HasKey(keys[i])) << i;
        EXPECT_EQ(PlayerPrefs::GetInt(keys[i], -1), static_cast<std::int32_t>(i)) << i;
    }
    // Never written, though it fits both "k%" and "k_" when those are read as patterns.
    EXPECT_FALSE(PlayerPrefs::HasKey("ke"));
}

enum class Kind { String, Int, Float };

// One fixed value for each kind. ReadsAsWritten looks for exactly these, so the two functions have
// to change together.
void Write(Kind kind, const std::string& key) {
    switch (kind) {
        case Kind::String: PlayerPrefs::SetString(key, "text"); break;
        case Kind::Int: PlayerPrefs::SetInt(key, 42); break;
        case Kind::Float: PlayerPrefs::SetFloat(key, 2.5f); break;
    }
}

// True when `key` reads as written with `kind`; false when it reads as the default.
std::optional<bool> ReadsAsWritten(Kind kind, const std::string& key) {
    // Each default differs from the value Write stores, so the two outcomes cannot be confused.
    // Anything else, such as a string read as the number 0, gives nullopt, which equals neither
    // true nor false and so fails either expectation.
    switch (kind) {
        case Kind::String: {
            const auto v = PlayerPrefs::GetString(key, "default");
            if (v == "text" || v == "default") return v == "text";
            return std::nullopt;
        }
        case Kind::Int: {
            const auto v = PlayerPrefs::GetInt(key, -7);
            if (v == 42 || v == -7) return v == 42;
            return std::nullopt;
        }
        case Kind::Float: {
            const auto v = PlayerPrefs::GetFloat(key, -7.5f);
            // Both numbers have an exact binary form, so comparing with == is sound here.
            if (v == 2.5f || v == -7.5f) return v == 2.5f;
            return std::nullopt;
        }
    }
    // Reached only by a value outside the three enumerators.
    return std::nullopt;
}

TEST_P(PlayerPrefsStore, AValueReadAsAnotherTypeGivesTheDefault) {
    const Kind kinds[] = {Kind::String, Kind::Int, Kind::Float};
    for (Kind written : kinds) {
        for (Kind read : kinds) {
            // Every pair has its own key: written as Int and read as Float gives "w1r2", so no
            // pair meets leftovers of another.
            const std::string key = "w" + std::to_string(int(written)) + "r" + std::to_string(int(read));
            Write(written, key);
            EXPECT_EQ(ReadsAsWritten(read, key), read == written) << key;
            // HasKey does not look at the type, so the key exists even where the read above gave
            // the default.
            EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
            // Writing another type replaces the old one: only the new type reads back.
            Write(read, key);
            Reopen();
            EXPECT_EQ(ReadsAsWritten(read, key), true) << key;
            // For "w0r1" the text was replaced by 42, so reading a string now gives the default.
            // When both kinds are the same, the value still reads back.
            EXPECT_EQ(ReadsAsWritten(written, key), read == written) << key;
        }
    }
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
}

TEST_P(PlayerPrefsStore, DeleteKeyAndDeleteAllRemoveWhatTheySay) {
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    // An empty string is still a stored value, and HasKey has to report it.
    PlayerPrefs::SetString("name", "");
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetFloat("volume", 0.5f);
    for (const char* key : {"name", "level", "volume"}) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;

    PlayerPrefs::DeleteKey("level");
    // Deleting a key that does not exist changes nothing, and the other keys stay.
    PlayerPrefs::DeleteKey("never-written");
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(PlayerPrefs::GetInt("level", 9), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);

    PlayerPrefs::DeleteAll();
    Reopen();
    for (const char* key : {"name", "level", "volume"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;

    PlayerPrefs::SetInt("level", 4);  // the store still takes writes after being emptied
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
}

class PlayerPrefsDefaultFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        // A variable that is not set leaves its entry without a value, which TearDown later tells
        // apart from an empty one.
        for (auto& [name, value] : saved)
            if (const char* v = std::getenv(name)) value = v;
    }
    void TearDown() override {
        // First leaves the file that lies in the test's folder, then restores the environment,
        // removing the variables that were not set before.
        PlayerPrefs::UseMemory();
        for (auto& [name, value] : saved) SetEnv(name, value ? value->c_str() : nullptr);
    }
    static void SetEnv(const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }

    tolvar_test::TempDir dir;
    std::pair<const char*, std::optional<std::string>> saved[2] = {{"XDG_DATA_HOME", {}}, {"HOME", {}}};
};

TEST_F(PlayerPrefsDefaultFile, LivesInTheUsersDataFolder) {
    struct Case {
        const char* xdg;  // nullptr: unset; "@" stands for the test's folder
        const char* expected;
    };
    // Only the first case names an absolute folder and is used; the other three fall back to the
    // path under HOME.
    const Case cases[] = {
        {"@/xdg", "xdg/tolvar/prefs.db"},
        {"", "home/.local/share/tolvar/prefs.db"},
        {nullptr, "home/.local/share/tolvar/prefs.db"},
        {"not-absolute-so-ignored", "home/.local/share/tolvar/prefs.db"},
    };
    for (const auto& c : cases) {
        const std::string root = dir.path.string();
        std::string xdg = c.xdg ? c.xdg : "";
        // With a test folder of /tmp/t, "@/xdg" becomes "/tmp/t/xdg". The folder is known only at
        // run time, hence the placeholder in the table.
        if (xdg.starts_with('@')) xdg.replace(0, 1, root);
        SetEnv("XDG_DATA_HOME", c.xdg ? xdg.c_str() : nullptr);
        // Set in every case, so the first one also shows that XDG_DATA_HOME goes before HOME.
        SetEnv("HOME", (dir.path / "home").c_str());

        engine::LogCapture log;
        PlayerPrefs::UseDefaultFile();
        // Written through the default choice and read back through the expected path spelled out:
        // the value is found only if both are the same file.
        PlayerPrefs::SetString("where", c.expected);
        PlayerPrefs::UseFile(dir.path / c.expected);
        EXPECT_EQ(PlayerPrefs::GetString("where"), c.expected) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(log.Entries().size(), 0u);

        // The file is let go before its folder is removed. The removal matters because the last
        // three cases share one path, and a value left by one would let the next pass without
        // writing there.
        PlayerPrefs::UseMemory();
        fs::remove_all(dir.path / "xdg");
        fs::remove_all(dir.path / "home");
    }
    // A relative folder would have been created under the working directory.
    EXPECT_FALSE(fs::exists("not-absolute-so-ignored"));
}

TEST_F(PlayerPrefsDefaultFile, WithoutAnyHomeValuesStayInMemory) {
    SetEnv("XDG_DATA_HOME", nullptr);
    SetEnv("HOME", nullptr);
    engine::LogCapture log;
    PlayerPrefs::UseDefaultFile();
    // The missing folder is reported once, and the store goes on taking values in memory.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    PlayerPrefs::SetInt("coins", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
}

}  // namespace
