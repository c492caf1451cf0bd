/*
 * Creates, loads and saves the player's record, and lets the User component pass item calls on to
 * its store. Load reads the three records one by one, then reports what was lost in a single
 * warning; Save writes them in one batch. The component's methods check for the record and its
 * store first, so they can be called before a user is loaded.
 */
#include "game/core/f_user.h"

#include "engine/prefs/player_prefs.h"
#include <string>

#include "engine/log.h"
#include "framework/persistence/persistence.h"
#include "game/core/constants.h"

namespace Tolvar {

using ZarnPlugin::ItemStore;
using ZarnPlugin::Persistence;

// The store exists from the start, so a new user passes IsValid at once.
std::shared_ptr<FUser> FUser::New() {
    auto user = std::make_shared<FUser>();
    user->Items = std::make_shared<ItemStore>();
    return user;
}

std::shared_ptr<FUser> FUser::Load() {
    namespace Keys = Constants::SaveKeys;
    auto user = std::make_shared<FUser>();
    user->Items = Persistence::GetEncrypted<std::shared_ptr<ItemStore>>(Keys::UserItems);
    user->CurrentLevelIndex = Persistence::GetEncrypted<std::int32_t>(Keys::LevelIndex, 0);
    user->FreeBox = Persistence::GetEncrypted<std::shared_ptr<ZarnPlugin::FLootBox>>(Keys::FreeBox);
    // The three are saved together: beside a stored item store, a missing one is a loss too.
    const bool saved = Persistence::HasRecord(Keys::UserItems);
    std::string names;
    for (const char* key : {Keys::UserItems, Keys::LevelIndex, Keys::FreeBox}) {
        // "Missing" counts only beside a stored item record, so a first start with nothing saved
        // logs no warning.
        const char* why = Persistence::IsUnreadable(key) ? "unreadable" : saved && !Persistence::HasRecord(key) ? "missing" : nullptr;
        if (why) names += (names.empty() ? "" : ", ") + std::string(key) + " (" + why + ")";
    }
    if (!names.empty()) engine::Debug::LogWarning("Saved user records replaced by their defaults: " + names);
    // Without its record the index falls back to 0, and the next Save would store that over the
    // player's data, so the copy is requested first.
    if (saved && !Persistence::HasRecord(Keys::LevelIndex)) Persistence::KeepCopyBeforeOverwriting();
    return user;
}

void FUser::Save() const {
    const engine::PrefsBatch batch;  // the three records or none
    Persistence::SaveEncrypted(Constants::SaveKeys::UserItems, Items);
    Persistence::SaveEncrypted(Constants::SaveKeys::LevelIndex, CurrentLevelIndex);
    Persistence::SaveEncrypted(Constants::SaveKeys::FreeBox, FreeBox);
}

void User::AddItem(const ZarnPlugin::Item& I) {
    if (UserData && UserData->Items) UserData->Items->Add(I, true);
}

bool User::RemoveItem(const ZarnPlugin::Item& I, ZarnPlugin::Item& Remained) {
    // Without a store, Remained keeps whatever the caller put in it.
    if (!UserData || !UserData->Items) return false;
    return UserData->Items->Remove(I, Remained, true, false);
}

bool User::HasItem(const ZarnPlugin::Item& I) const { return UserData && UserData->Items && UserData->Items->Has(I); }

}  // namespace Tolvar
