// Settings: a file that cannot be read as settings, whatever it is, is one warning and the
// defaults; a good file is read.

#include "engine/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/log.h"
#include "prefs/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Settings;

// Points XDG_CONFIG_HOME at a temporary folder for the length of a test, so the user's own
// settings are neither read nor changed. Each test starts with the tolvar folder present and no
// settings.json in it.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        // An empty optional means the variable was not set at all, which TearDown must restore by
        // unsetting it rather than by setting it to an empty string.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved = old;
        setenv("XDG_CONFIG_HOME", dir.path.c_str(), 1);
        fs::create_directories(dir.path / "tolvar");
        Settings::Reload();
    }
    void TearDown() override {
        if (saved) setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        // Reloading after the variable is restored keeps values from the temporary folder out of
        // later tests.
        Settings::Reload();
    }
    fs::path File() const { return dir.path / "tolvar" / "settings.json"; }
    // The temporary stream is flushed and closed at the end of the statement, so a following
    // Reload sees the whole text.
    void Write(const std::string& text) const { std::ofstream(File()) << text; }

    tolvar_test::TempDir dir;
    std::optional<std::string> saved;
};

TEST_F(SettingsTest, AFileThatCannotBeReadAsSettingsGivesOneWarningAndTheDefaults) {
    // The pipe has no writer, so a plain blocking open for reading would hang the test instead of
    // failing it.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"a folder with a file in it", [](const fs::path& f) { fs::create_directories(f / "x"); }},
        {"a symbolic link to itself", [](const fs::path& f) { fs::create_symlink(f, f); }},
        {"a named pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
        {"not JSON", [](const fs::path& f) { std::ofstream(f) << "{\"scramble_suffix\": "; }},
        {"a JSON array", [](const fs::path& f) { std::ofstream(f) << "[1, 2]"; }},
    };
    for (const auto& c : cases) {
        // Clears whatever the previous case left, including a folder with contents; a symbolic
        // link is removed itself, not followed.
        fs::remove_all(File());
        c.make(File());
        Settings::Reload();
        // The capture starts after Reload, so the warning counted below has to come from the
        // reads. Two values are read and one warning is allowed, so the second read must not
        // report the file again.
        engine::LogCapture log;
        std::string value;
        EXPECT_NO_THROW(value = Settings::GetString("scramble_suffix", "fallback")) << c.what;
        EXPECT_EQ(value, "fallback") << c.what;
        EXPECT_FALSE(Settings::GetBool("consent", false)) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Warning, File().string()), 1) << c.what;
        EXPECT_EQ(log.Entries().size(), 1u) << c.what;
    }
}

TEST_F(SettingsTest, AGoodFileIsReadAndAMissingOneIsQuiet) {
    engine::LogCapture log;
    EXPECT_EQ(Settings::GetString("scramble_suffix", "fallback"), "fallback");
    Write(R"({"scramble_suffix": "abc", "consent": true, "level": 3})");
    // The read above already found no file; Reload makes the next one look at the disk again.
    Settings::Reload();
    EXPECT_EQ(Settings::GetString("scramble_suffix", "fallback"), "abc");
    EXPECT_TRUE(Settings::GetBool("consent"));
    // A JSON number is given as its text when asked for as a string.
    EXPECT_EQ(Settings::GetString("level"), "3");
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
