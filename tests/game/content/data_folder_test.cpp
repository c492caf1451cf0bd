/*
 * Checks how the game finds out that its data folder is incomplete and what it does then. The
 * first tests point the asset system at the real folder or at damaged scratch copies and compare
 * the reported files with an expected list. The last one runs the built game as a separate process
 * and judges it by exit status, error output and the files it leaves. Scratch folders passed
 * through Keep are removed when the test ends.
 */
#include "game/content/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using Tolvar::Content::MissingDataFiles;
using Tolvar::Content::RequiredDataFiles;
using Files = std::vector<std::string>;

// The macro must expand to a string literal set by the build, so the tests find the real data
// whatever the working directory is.
const fs::path RealData = fs::path(TOLVAR_SOURCE_DIR) / "data";

// mkdtemp creates the folder and writes its final name over the X characters in place, so it needs
// a writable buffer. An empty path means the folder could not be made.
fs::path ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tolvar-data-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// A data folder holding the game's required files, each copied from the real one.
fs::path CompleteCopy() {
    const fs::path folder = ScratchFolder();
    // The copy follows the list given by the code under test. The first test pins that list's size
    // and some of its names, so a list that shrank would not go unnoticed.
    for (const std::string& file : RequiredDataFiles()) {
        // Some files sit in subfolders, such as config/levels.json, and copy_file does not create
        // them. A subfolder that is already there is no error.
        fs::create_directories((folder / file).parent_path());
        fs::copy_file(RealData / file, folder / file);
    }
    return folder;
}

// A file that can't be opened gives an empty string, the same as an empty file.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DataFolderTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        std::error_code ignored;
        // Removal errors go into an error code, so a folder that can't be deleted neither throws
        // nor fails the test.
        for (const fs::path& folder : scratch) fs::remove_all(folder, ignored);
    }
    // Notes the folder for removal and hands it back, so a caller can create and register it in
    // one expression.
    fs::path Keep(fs::path folder) {
        scratch.push_back(folder);
        return folder;
    }
    std::vector<fs::path> scratch;
};

TEST_F(DataFolderTest, TheCataloguesEveryConfigurationAndEveryLanguageFileAreRequired) {
    const Files required = RequiredDataFiles();
    // Two catalogues, thirteen configuration files and two languages make 17. Adding a required
    // file means changing this sum.
    EXPECT_EQ(required.size(), 2u + 13u + 2u);
    for (const char* file : {"sprites.json", "sounds.json", "config/levels.json", "config/boosts.json",
                             "locale/Locale_en.json", "locale/Locale_ru.json"})
        EXPECT_NE(std::find(required.begin(), required.end(), file), required.end()) << file;
    // The functions below take no folder argument, so it must be set before they are called.
    engine::Assets::SetDataFolder(RealData);
    EXPECT_EQ(MissingDataFiles(), Files{});
    EXPECT_EQ(Tolvar::Content::DescribeMissingData(), "");
}

TEST_F(DataFolderTest, WhatAFolderLacksIsNamed) {
    struct Case {
        const char* what;
        std::vector<std::string> remove;  // from a complete copy
        // Compared in order, and the order is that of the required list, not of the removals: the
        // last case removes cards before general but expects general first.
        Files missing;
    };
    const Case cases[] = {
        {"nothing removed", {}, {}},
        {"no sprite catalogue", {"sprites.json"}, {"sprites.json"}},
        {"no sound catalogue", {"sounds.json"}, {"sounds.json"}},
        {"no levels", {"config/levels.json"}, {"config/levels.json"}},
        {"no Russian texts", {"locale/Locale_ru.json"}, {"locale/Locale_ru.json"}},
        {"no language files at all", {"locale"}, {"locale/Locale_en.json", "locale/Locale_ru.json"}},
        {"two of the configuration", {"config/cards.json", "config/general.json"},
         {"config/general.json", "config/cards.json"}},
    };
    for (const Case& c : cases) {
        const fs::path folder = Keep(CompleteCopy());
        // remove_all takes a single file as well as a whole folder, which the "locale" case needs.
        for (const std::string& file : c.remove) fs::remove_all(folder / file);
        engine::Assets::SetDataFolder(folder);
        EXPECT_EQ(MissingDataFiles(), c.missing) << c.what;
        const std::string line = Tolvar::Content::DescribeMissingData();
        // The description is empty exactly when nothing is missing, so it can serve as the test
        // for a complete folder.
        EXPECT_EQ(line.empty(), c.missing.empty()) << c.what;
        for (const std::string& file : c.missing) EXPECT_NE(line.find(file), std::string::npos) << c.what;
        if (!c.missing.empty()) {
            EXPECT_NE(line.find(folder.string()), std::string::npos) << c.what;
        }
        EXPECT_EQ(line.find('\n'), std::string::npos) << c.what;
    }

    // A folder in a file's place, and no folder at all.
    const fs::path odd = Keep(CompleteCopy());
    fs::remove(odd / "sprites.json");
    // The name exists but is a directory, so a bare existence check would accept it. The file has
    // to be removed first to free the name.
    fs::create_directory(odd / "sprites.json");
    engine::Assets::SetDataFolder(odd);
    EXPECT_EQ(MissingDataFiles(), Files{"sprites.json"});
    engine::Assets::SetDataFolder(odd / "nowhere");
    EXPECT_EQ(MissingDataFiles(), RequiredDataFiles());
}

// The whole program, as a player with a wrong TOLVAR_DATA would start it.
TEST_F(DataFolderTest, TheGameRefusesAnIncompleteFolderWithOneLineAndWritesNothing) {
    const fs::path empty = Keep(ScratchFolder());
    const fs::path noRussian = Keep(CompleteCopy());
    fs::remove(noRussian / "locale/Locale_ru.json");
    struct Case {
        const char* what;
        fs::path data;
        bool bStarts;
    };
    const Case cases[] = {
        {"an empty folder", empty, false},
        {"a folder without one language file", noRussian, false},
        {"the game's own folder", RealData, true},  // the same road does save
    };
    for (const Case& c : cases) {
        const fs::path home = Keep(ScratchFolder());
        const fs::path err = home / "stderr.txt";
        // The variables are set for the child process alone, and the two XDG paths steer its saves
        // into the scratch home. The quotes keep paths with spaces whole in the shell. The error
        // output goes beside the data and config folders, not into them, so their existence below
        // shows whether the game wrote anything.
        const std::string command = "env TOLVAR_DATA='" + c.data.string() + "' XDG_DATA_HOME='" + (home / "data").string() +
                                    "' XDG_CONFIG_HOME='" + (home / "config").string() + "' '" TOLVAR_GAME_BINARY
                                    "' --headless --seconds 1 >/dev/null 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        // The exit status has a meaning only after a normal exit, so this is checked first.
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        const std::string output = ReadAll(err);
        if (c.bStarts) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << c.what << ": " << output;
            EXPECT_TRUE(fs::exists(home / "data" / "tolvar" / "prefs.db")) << c.what;
            continue;
        }
        EXPECT_NE(WEXITSTATUS(status), 0) << c.what;
        // One line is expected however many files are missing, so the empty folder and the folder
        // lacking one file must give the same count.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << c.what << ": " << output;
        EXPECT_NE(output.find(c.data.string()), std::string::npos) << c.what << ": " << output;
        // The Russian file is missing in both refused cases, so one name serves for either.
        EXPECT_NE(output.find("locale/Locale_ru.json"), std::string::npos) << c.what << ": " << output;
        EXPECT_FALSE(fs::exists(home / "data")) << c.what << ": nothing may be written";
        EXPECT_FALSE(fs::exists(home / "config")) << c.what;
    }
}

}  // namespace
