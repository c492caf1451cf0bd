#pragma once
// ItemStore: items by type, then by id, with one change event. The store keeps copies of what
// it is given and hands out the stored objects themselves.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "framework/core/ordered_map.h"
#include "framework/items/item.h"
#include "framework/json/json_fields.h"

namespace ZarnPlugin {

class ItemStore {
public:
    using ItemMap = OrderedMap<std::shared_ptr<Item>>;           // id -> item
    using TypeMap = OrderedMap<std::shared_ptr<ItemMap>>;         // type -> items of that type
    // The stored item (after the change), the signed change of its amount, bInstant.
    using OnItemChanged = engine::Event<const std::shared_ptr<Item>&, std::int32_t, bool>;

    // Absent until the first Add.
    std::optional<TypeMap> Data;
    OnItemChanged EventOnItemChanged;

    ItemStore() = default;
    // A copy holds items of its own (and no subscriptions).
    ItemStore(const ItemStore& other);
    ItemStore& operator=(const ItemStore& other);
    ItemStore(ItemStore&&) noexcept = default;
    ItemStore& operator=(ItemStore&&) noexcept = default;

    // An item with an empty type or id has no place in the store and is ignored.
    void Add(const Item& ItemToAdd, bool bInstant);
    void Add(const std::vector<Item>& Items, bool bInstant = true);

    // All or nothing. On failure Remained.Amount is what is missing; on success, what is left.
    bool Remove(std::string_view Type, std::string_view UID, std::int32_t Amount, Item& Remained,
                bool bInstant = true, bool bRemoveIfZero = false);
    bool Remove(const Item& I, Item& Remained, bool bInstant = true, bool bRemoveIfZero = false);
    // Each element on its own; RemainedItems gets one entry per element, in order.
    void Remove(const std::vector<Item>& ItemsToRemove, std::vector<Item>& RemainedItems, bool bRemoveIfZero = false);

    [[nodiscard]] bool Has(std::string_view Type, std::string_view UID, std::int32_t Amount) const;
    [[nodiscard]] bool Has(const Item& I) const;

    // Null when not stored.
    [[nodiscard]] std::shared_ptr<ItemMap> Get(std::string_view Type) const;
    [[nodiscard]] std::shared_ptr<Item> Get(std::string_view Type, std::string_view UID) const;
    [[nodiscard]] std::shared_ptr<Item> Get(const Item& I) const;

    // Empties Data when it exists; no events.
    void Clear();
};

ZARN_FIELDS(ItemStore, Data)

}  // namespace ZarnPlugin
