/*
 * Follows a player's progress through FUser: Save writes three scrambled records to PlayerPrefs,
 * and Load reads them back one by one. The item record decides whether there is a valid user at
 * all; the level index and the free box fall back to defaults when they cannot be read.
 * Persistence takes the plain key, while PlayerPrefs holds it with "_cr" added, so the tests use
 * both forms. The last test moves the preferences to a real file, since it concerns a copy of that
 * file.
 */
#include "game/core/f_user.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/temp_dir.h"
#include "framework/persistence/persistence.h"
#include "support/engine_fixture.h"

namespace {

using engine::PlayerPrefs;
using Tolvar::FUser;
using ZarnPlugin::Item;
using ZarnPlugin::Persistence;

class FUserTest : public testsupport::EngineTest {};

TEST_F(FUserTest, FirstStartGivesNoValidUser) {
    auto loaded = FUser::Load();
    EXPECT_FALSE(loaded->IsValid());
    EXPECT_EQ(loaded->CurrentLevelIndex, 0);
    EXPECT_EQ(loaded->FreeBox, nullptr);

    // Written on its own, without the item record.
    Persistence::SaveEncrypted("FLevelIndex", 4);  // an index alone still counts as no user
    EXPECT_FALSE(FUser::Load()->IsValid());
}

TEST_F(FUserTest, SaveWritesTheThreeRecordsAndLoadReadsThemBack) {
    auto user = FUser::New();
    user->Items->Add(Item("Resource", "HARD", 5), true);
    user->CurrentLevelIndex = 3;
    user->Save();
    EXPECT_TRUE(PlayerPrefs::HasKey("FUserItemsKey_cr"));
    EXPECT_TRUE(PlayerPrefs::HasKey("FLevelIndex_cr"));
    EXPECT_TRUE(PlayerPrefs::HasKey("FreeBox_cr"));  // the JSON null of no free box

    auto loaded = FUser::Load();
    ASSERT_TRUE(loaded->IsValid());
    EXPECT_EQ(loaded->CurrentLevelIndex, 3);
    EXPECT_EQ(loaded->Items->Get("Resource", "HARD")->Amount, 5);
    EXPECT_EQ(loaded->FreeBox, nullptr);

    // The same user is saved again, so the box now replaces the null stored before.
    user->FreeBox = std::make_shared<ZarnPlugin::FLootBox>();
    user->FreeBox->UID = "FREE";
    user->FreeBox->State = ZarnPlugin::FLootBox::EState::OPENING;
    user->Save();
    auto again = FUser::Load();
    ASSERT_NE(again->FreeBox, nullptr);
    EXPECT_EQ(again->FreeBox->State, ZarnPlugin::FLootBox::EState::OPENING);
}

TEST_F(FUserTest, UserComponentWorksOnTheSharedStore) {
    auto* user = engine::GameObject::Create("GameInstance")->AddComponent<Tolvar::User>();
    user->UserData = FUser::New();
    user->AddItem(Item("Resource", "ELIXIR", 10));
    Item remained;
    // Ten are held and eleven asked for: the call fails, reports the one that is lacking and takes
    // nothing. The next removal of all ten succeeds only because of that.
    EXPECT_FALSE(user->RemoveItem(Item("Resource", "ELIXIR", 11), remained));
    EXPECT_EQ(remained.Amount, 1);
    EXPECT_TRUE(user->RemoveItem(Item("Resource", "ELIXIR", 10), remained));
    EXPECT_TRUE(user->UserData->Items->Get("Resource", "ELIXIR"));  // an entry at zero stays
    EXPECT_FALSE(user->HasItem(Item("Resource", "ELIXIR", 1)));
}

// A damaged record is named and given its default; its neighbours are kept.
TEST_F(FUserTest, RecordsThatCannotBeReadOrAreMissingBesideTheItemsAreNamedInOneWarning) {
    const struct {
        const char* what;
        void (*spoil)();
        const char* named;
        int level;
    } cases[] = {
        {"a damaged level index", [] { PlayerPrefs::SetString("FLevelIndex_cr", "not Base64!"); }, "FLevelIndex (unreadable)", 0},
        {"a lost level index", [] { PlayerPrefs::DeleteKey("FLevelIndex_cr"); }, "FLevelIndex (missing)", 0},
        {"a damaged free box", [] { Persistence::SaveScrambledText("FreeBox", "{\"UID\":"); }, "FreeBox (unreadable)", 5},
    };
    for (const auto& c : cases) {
        // Saving a new user also overwrites the damage of the previous pass.
        auto user = FUser::New();
        user->Items->Add(Item("Resource", "HARD", 9), true);
        user->CurrentLevelIndex = 5;
        user->Save();
        c.spoil();
        log->Clear();
        const auto loaded = FUser::Load();
        ASSERT_TRUE(loaded->IsValid()) << c.what;
        EXPECT_TRUE(loaded->Items->Has("Resource", "HARD", 9)) << c.what;
        // Falls to 0 only where the index itself was hit; with the free box damaged it stays at 5.
        EXPECT_EQ(loaded->CurrentLevelIndex, c.level) << c.what;
        EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1) << c.what;
        EXPECT_TRUE(log->Contains(std::string("Saved user records replaced by their defaults: ") + c.named)) << c.what;
    }
}

// Another scramble suffix reads nothing: the game starts afresh, and the old progress waits in a
// copy of the whole file, made before the first save overwrote it.
TEST_F(FUserTest, AnotherScrambleSuffixStartsAfreshAndTheOldProgressWaitsInACopyAside) {
    tolvar_test::TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    const auto file = dir.path / "prefs.db";
    // The copy is made from a file on disk, so the preferences have to leave memory for this test.
    PlayerPrefs::UseFile(file);
    auto user = FUser::New();
    user->Items->Add(Item("Resource", "HARD", 42), true);
    user->CurrentLevelIndex = 7;
    user->Save();

    // The suffix is part of the scrambling, so records saved before this line no longer read. Up
    // to unsetenv only EXPECT checks are used: a failing ASSERT would return early and leave the
    // suffix set for later tests.
    setenv("TOLVAR_SCRAMBLE_SUFFIX", "another-one", 1);
    log->Clear();
    EXPECT_FALSE(FUser::Load()->IsValid());
    // The short records share the key's first bytes, the identifier: only the item store shows it.
    EXPECT_TRUE(log->Contains("Saved user records replaced by their defaults: FUserItemsKey (unreadable)"));
    // Counts the copies alone. The names ending in -wal and -shm are side files that SQLite keeps
    // next to a database.
    const auto copies = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& e : std::filesystem::directory_iterator(dir.path))
            if (e.path().filename().string().starts_with("prefs.db.unreadable-") &&
                !e.path().filename().string().ends_with("-wal") && !e.path().filename().string().ends_with("-shm"))
                found.push_back(e.path());
        return found;
    };
    // Loading by itself copies nothing; the copy is due only when a save is about to replace the
    // old records.
    EXPECT_TRUE(copies().empty());
    FUser::New()->Save();  // the fresh start's first save
    // A second save must not add another copy, which could only hold the new progress.
    FUser::New()->Save();
    unsetenv("TOLVAR_SCRAMBLE_SUFFIX");
    ASSERT_EQ(copies().size(), 1u);

    PlayerPrefs::UseFile(copies()[0]);  // the old suffix back, and the copy in place
    const auto back = FUser::Load();
    ASSERT_TRUE(back->IsValid());
    EXPECT_TRUE(back->Items->Has("Resource", "HARD", 42));
    EXPECT_EQ(back->CurrentLevelIndex, 7);
    // Takes the preferences off the file before `dir` goes out of scope.
    PlayerPrefs::UseMemory();
}

}  // namespace
