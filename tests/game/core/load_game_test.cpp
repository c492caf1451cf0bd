// Start-up through the real "Loading" scene: the user, the localisation, the two texts and their
// timing, the entry into "Main", and a start-up that survives broken language files.

#include "game/core/load_game.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/assets/assets.h"
#include "engine/prefs/player_prefs.h"
#include "framework/items/item.h"
#include "startup_fixture.h"

namespace {

using engine::LogLevel;
using Tolvar::FUser;
using Tolvar::GameInstance;

// These are compared with Status() character for character, so a change to the displayed English
// wording has to be repeated here.
constexpr char Connecting[] = "Connecting to the server...";
constexpr char Fetching[] = "Loading your data...";

class LoadGameTest : public startup_test::StartupTest {
protected:
    struct Moments {
        // Seconds since Watch began, left empty when the moment never came within the watched
        // time.
        std::optional<double> connecting, fetching, main;
    };

    // Steps frame by frame from the opening of "Loading", noting when each text first shows and
    // when "Main" becomes the scene.
    Moments Watch(double seconds) {
        Moments m;
        // Counting starts at 1 because a moment is noted after its frame has run, so the first
        // possible time is 1 / Fps.
        for (int frame = 1; frame <= seconds * Fps; ++frame) {
            Frame(1.f / Fps);
            const double now = frame / static_cast<double>(Fps);
            if (engine::SceneManager::ActiveSceneName() == "Main") {
                if (!m.main) m.main = now;
                // The status text is not asked for once "Main" is active, but the frames go on, so
                // a second load would still show in mainLoads.
                continue;
            }
            if (!m.connecting && Status() == Connecting) m.connecting = now;
            if (!m.fetching && Status() == Fetching) m.fetching = now;
        }
        return m;
    }
};

TEST_F(LoadGameTest, TheTwoTextsShareTheDelayAndThenMainLoads) {
    const struct {
        float delay;
    } cases[] = {{2.f}, {0.5f}, {3.f}};
    const double frame = 1.0 / Fps;
    for (const auto c : cases) {
        SCOPED_TRACE(c.delay);
        // Each case expects exactly one load of "Main", so it has to begin from a fresh run.
        NewRun();
        OpenLoading();
        ASSERT_TRUE(Loader());
        // The delay is replaced before Watch steps a frame, so the loader's waits use the case's
        // value.
        Loader()->LoadDelayInSec = c.delay;

        // The extra second leaves room for the frames the locale takes before the delay starts to
        // count.
        const Moments m = Watch(c.delay + 1);
        ASSERT_TRUE(m.connecting && m.fetching && m.main);
        EXPECT_LE(*m.connecting, 3 * frame);  // the locale takes a frame or two
        // With a delay of 2, the second text comes 1 second after the first and "Main" 2 seconds
        // after it. Moments are seen on whole frames, hence the tolerance of one frame plus a
        // little for rounding.
        EXPECT_NEAR(*m.fetching - *m.connecting, c.delay * 0.5, frame + 1e-6);
        EXPECT_NEAR(*m.main - *m.connecting, c.delay, frame + 1e-6);
        EXPECT_EQ(mainLoads, 1);
    }
}

TEST_F(LoadGameTest, AFirstStartMakesANewUserOnceAndWritesNothing) {
    OpenLoading();
    ASSERT_TRUE(RunUntilMain());
    EXPECT_EQ(log->Count(LogLevel::Warning, "Create new user!"), 1);
    const FUser* user = UserData();
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->IsValid());
    EXPECT_EQ(user->CurrentLevelIndex, 0);
    EXPECT_EQ(user->FreeBox, nullptr);
    // Start-up itself stores no user: that waits for a loss of focus.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("FUserItemsKey_cr"));
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(LoadGameTest, AnExistingUserLoadsWithoutTheWarning) {
    auto saved = FUser::New();
    saved->Items->Add(ZarnPlugin::Item("Resource", "HARD", 7), true);
    saved->CurrentLevelIndex = 3;
    // The user must be stored before "Loading" opens, because start-up decides there whether one
    // exists.
    saved->Save();

    OpenLoading();
    ASSERT_TRUE(RunUntilMain());
    EXPECT_EQ(log->Count(LogLevel::Warning, "Create new user!"), 0);
    const FUser* user = UserData();
    ASSERT_TRUE(user && user->IsValid());
    EXPECT_EQ(user->CurrentLevelIndex, 3);
    ASSERT_TRUE(user->Items->Get("Resource", "HARD"));
    EXPECT_EQ(user->Items->Get("Resource", "HARD")->Amount, 7);
}

TEST_F(LoadGameTest, AStoredIndexWithoutItemsStillCountsAsNoUser) {
    // Only the index record is written. The new user then starts at level 0, so the stored 4 is
    // dropped and not merged in.
    ZarnPlugin::Persistence::SaveEncrypted("FLevelIndex", 4);
    OpenLoading();
    ASSERT_TRUE(RunUntilMain());
    EXPECT_EQ(log->Count(LogLevel::Warning, "Create new user!"), 1);
    ASSERT_TRUE(UserData());
    EXPECT_EQ(UserData()->CurrentLevelIndex, 0);
}

TEST_F(LoadGameTest, ASecondStartWhileLoadingIsRefused) {
    OpenLoading();
    Advance(0.5, Fps);
    // The handle shows that the routine is still under way; without this check the second call
    // might meet an idle loader and prove nothing.
    ASSERT_TRUE(Loader() && Loader()->LoadingRoutineHandle);
    Loader()->LoadPlease();
    EXPECT_EQ(log->Count(LogLevel::Error, "Game loading is already running..."), 1);
    ASSERT_TRUE(RunUntilMain());
    // The refused call leaves the first routine alone: one load and one new user.
    EXPECT_EQ(mainLoads, 1);
    EXPECT_EQ(log->Count(LogLevel::Warning, "Create new user!"), 1);
}

// Language files that cannot be used leave ids on screen, never a start-up that hangs.
class BrokenLocaleTest : public startup_test::StartupTest {
protected:
    // The temporary folder is set after the base registration so that it has the last word on
    // where data is read. The guard covers a call made before SetUp has chosen a folder.
    void RegisterContent() override {
        StartupTest::RegisterContent();
        if (!folder.empty()) engine::Assets::SetDataFolder(folder);
    }
    void SetUp() override {
        StartupTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvar-startup-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer. On
        // failure the folder stays empty and the next assertion stops the test.
        if (::mkdtemp(pattern.data())) folder = pattern;
        ASSERT_FALSE(folder.empty());
        std::filesystem::create_directories(folder / "locale");
        engine::Assets::SetDataFolder(folder);
    }
    void TearDown() override {
        StartupTest::TearDown();
        std::error_code ignored;
        // The error_code form reports a failed removal instead of throwing, so leftovers do not
        // fail the test.
        std::filesystem::remove_all(folder, ignored);
    }
    void WriteEnglish(const std::string& content) const {
        // The temporary stream closes at the end of the statement, so the content is complete
        // before start-up reads it.
        std::ofstream(folder / "locale" / "Locale_en.json", std::ios::binary) << content;
    }

    std::filesystem::path folder;
};

TEST_F(BrokenLocaleTest, StartUpGoesOnWithIdsShown) {
    const struct {
        const char* name;
        std::optional<const char*> english;  // nothing: no file at all
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"not JSON", "{\"LanguageCode\": \"en\", \"Data\": ["},
        {"unknown language", "{\"LanguageCode\":\"xx\",\"Data\":[{\"SID\":\"SID_FETCHING_DATA\",\"LString\":\"x\"}]}"},
        {"wrong shape", "[1, 2, 3]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        // Removing the previous case's file keeps the cases independent of their order; a file
        // that is not there is no error.
        std::filesystem::remove(folder / "locale" / "Locale_en.json");
        if (c.english) WriteEnglish(*c.english);
        OpenLoading();
        Advance(0.5, Fps);
        // Half a second in, the first text is still up, shown as its raw id because no usable
        // translation was loaded.
        EXPECT_EQ(Status(), "SID_CONNECTING_TO_THE_SERVER");
        EXPECT_TRUE(RunUntilMain());
        EXPECT_EQ(mainLoads, 1);
    }
}

}  // namespace
