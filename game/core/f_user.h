#pragma once
// FUser: what the game keeps about the player across levels — the items, the level to play and
// the free timed box. Saved as three scrambled records; the level's soft currency is not here.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "framework/items/item_store.h"
#include "framework/lootbox/f_loot_box.h"

namespace Tolvar {

struct FUser {
    // Shared: a level started fresh plays on this very store.
    std::shared_ptr<ZarnPlugin::ItemStore> Items;
    std::int32_t CurrentLevelIndex = 0;
    std::shared_ptr<ZarnPlugin::FLootBox> FreeBox;

    static std::shared_ptr<FUser> New();
    // Never fails: each missing or unreadable record gives its default.
    static std::shared_ptr<FUser> Load();

    [[nodiscard]] bool IsValid() const { return Items != nullptr; }
    void Save() const;
};

// The user record on the persistent game instance's object.
class User : public engine::Component {
public:
    std::shared_ptr<FUser> UserData;

    void AddItem(const ZarnPlugin::Item& I);
    bool RemoveItem(const ZarnPlugin::Item& I, ZarnPlugin::Item& Remained);
    [[nodiscard]] bool HasItem(const ZarnPlugin::Item& I) const;
};

}  // namespace Tolvar
