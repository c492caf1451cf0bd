#include "game/core/f_user.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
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
    EXPECT_FALSE(user->RemoveItem(Item("Resource", "ELIXIR", 11), remained));
    EXPECT_EQ(remained.Amount, 1);
    EXPECT_TRUE(user->RemoveItem(Item("Resource", "ELIXIR", 10), remained));
    EXPECT_TRUE(user->UserData->Items->Get("Resource", "ELIXIR"));  // an entry at zero stays
    EXPECT_FALSE(user->HasItem(Item("Resource", "ELIXIR", 1)));
}

}  // namespace
