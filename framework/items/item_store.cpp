/*
 * Keeps item amounts in two nested maps, by type and then by id, and raises an event when Add or
 * Remove changes one. Both go through the Get lookups, which treat absent maps, empty keys and
 * null entries alike as not stored. Because the stored objects are shared, an amount changed here
 * is seen by whoever holds the pointer, and a direct change through such a pointer raises no
 * event.
 */
#include "framework/items/item_store.h"

#include <string>

namespace ZarnPlugin {

ItemStore::ItemStore(const ItemStore& other) { *this = other; }

ItemStore& ItemStore::operator=(const ItemStore& other) {
    if (this == &other) return *this;
    if (!other.Data) {
        Data.reset();
        return *this;
    }
    // The copy is built aside and moved in at the end, so Data keeps its old content until the
    // copy is complete.
    TypeMap copy;
    for (const auto& [type, items] : *other.Data) {
        if (!items) {
            copy.Set(type, nullptr);
            continue;
        }
        auto inner = std::make_shared<ItemMap>();
        // Each item is cloned; copying the pointers would let a change in one store show up in the
        // other.
        for (const auto& [id, item] : *items) inner->Set(id, item ? std::make_shared<Item>(*item) : nullptr);
        copy.Set(type, std::move(inner));
    }
    // Only Data is replaced: subscriptions on this store stay as they were.
    Data = std::move(copy);
    return *this;
}

// Null entries (only a hand-edited save holds them) count as not stored.
std::shared_ptr<ItemStore::ItemMap> ItemStore::Get(std::string_view Type) const {
    if (Type.empty() || !Data) return nullptr;
    const std::shared_ptr<ItemMap>* found = Data->Find(Type);
    return found ? *found : nullptr;
}

std::shared_ptr<Item> ItemStore::Get(std::string_view Type, std::string_view UID) const {
    const std::shared_ptr<ItemMap> items = Get(Type);
    if (!items || UID.empty()) return nullptr;
    const std::shared_ptr<Item>* found = items->Find(UID);
    return found ? *found : nullptr;
}

std::shared_ptr<Item> ItemStore::Get(const Item& I) const { return Get(I.Type, I.UID); }

void ItemStore::Add(const Item& ItemToAdd, bool bInstant) {
    if (ItemToAdd.Type.empty() || ItemToAdd.UID.empty()) return;
    if (!Data) Data.emplace();
    std::shared_ptr<ItemMap> items = Get(ItemToAdd.Type);
    // Also true for a null entry under this type, which the new map then replaces.
    if (!items) {
        items = std::make_shared<ItemMap>();
        Data->Set(ItemToAdd.Type, items);
    }
    std::shared_ptr<Item> stored = Get(ItemToAdd.Type, ItemToAdd.UID);
    if (stored) {
        // Only the amount grows; the stored MaxAmount stays as the first Add set it.
        stored->Amount = SaturatingAdd(stored->Amount, ItemToAdd.Amount);
    } else {
        stored = std::make_shared<Item>(ItemToAdd);
        items->Set(ItemToAdd.UID, stored);
    }
    EventOnItemChanged.Raise(stored, ItemToAdd.Amount, bInstant);
}

void ItemStore::Add(const std::vector<Item>& Items, bool bInstant) {
    for (const Item& item : Items) Add(item, bInstant);
}

bool ItemStore::Remove(std::string_view Type, std::string_view UID, std::int32_t Amount, Item& Remained,
                       bool bInstant, bool bRemoveIfZero) {
    // Our own copy first: Remained may be the very item whose texts Type and UID view.
    Item result(std::string(Type), std::string(UID), Amount, 0);
    const std::shared_ptr<Item> stored = Get(result.Type, result.UID);
    if (!stored) {
        Remained = std::move(result);
        return false;
    }
    if (stored->Amount < Amount) {
        // With 7 stored and 10 asked for, nothing is taken and Remained reports 3.
        result.Amount = SaturatingSub(Amount, stored->Amount);
        Remained = std::move(result);
        return false;
    }
    stored->Amount = SaturatingSub(stored->Amount, Amount);
    // The amount left is noted before the event, so Remained reports this removal's result even if
    // a handler changes the item.
    result.Amount = stored->Amount;
    EventOnItemChanged.Raise(stored, SaturatingSub(0, Amount), bInstant);
    if (bRemoveIfZero) {
        // Looked up again: a handler may have changed the store meanwhile.
        const std::shared_ptr<ItemMap> items = Get(result.Type);
        const std::shared_ptr<Item>* left = items ? items->Find(result.UID) : nullptr;
        if (left && *left && (*left)->Amount == 0) {
            items->Remove(result.UID);
            // Drops the type along with its last item, so no empty inner map stays behind.
            if (items->Empty()) Data->Remove(result.Type);
        }
    }
    // Written last, since it may overwrite the texts that Type and UID view.
    Remained = std::move(result);
    return true;
}

bool ItemStore::Remove(const Item& I, Item& Remained, bool bInstant, bool bRemoveIfZero) {
    return Remove(I.Type, I.UID, I.Amount, Remained, bInstant, bRemoveIfZero);
}

void ItemStore::Remove(const std::vector<Item>& ItemsToRemove, std::vector<Item>& RemainedItems, bool bRemoveIfZero) {
    RemainedItems.clear();
    RemainedItems.reserve(ItemsToRemove.size());
    for (const Item& item : ItemsToRemove) {
        Item remained;
        // Earlier elements affect later ones: with 5 stored, removing 3 twice leaves 2 and then
        // fails with 1 missing.
        Remove(item, remained, true, bRemoveIfZero);
        RemainedItems.push_back(std::move(remained));
    }
}

bool ItemStore::Has(std::string_view Type, std::string_view UID, std::int32_t Amount) const {
    const std::shared_ptr<Item> stored = Get(Type, UID);
    // An item that is not stored fails even for an amount of zero.
    return stored && stored->Amount >= Amount;
}

bool ItemStore::Has(const Item& I) const { return Has(I.Type, I.UID, I.Amount); }

void ItemStore::Clear() {
    // Data stays present but empty, and items already handed out live on with their holders.
    if (Data) Data->Clear();
}

}  // namespace ZarnPlugin
