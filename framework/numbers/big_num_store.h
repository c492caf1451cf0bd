#pragma once
// BigNumStore: the level's big numbers by id, with one change event. The store owns the
// numbers and hands out the stored objects themselves: changing a number got from Get changes
// the store (without an event).

#include <memory>
#include <optional>
#include <string_view>

#include "engine/event.h"
#include "framework/core/ordered_map.h"
#include "framework/json/json_fields.h"

namespace ZarnPlugin {

struct BigNum;

class BigNumStore {
public:
    using BigNumMap = OrderedMap<std::shared_ptr<BigNum>>;
    // Current is the stored number (after the change), Delta the caller's own argument.
    using OnBigNumChange = engine::Event<const std::shared_ptr<BigNum>&, const BigNum&>;

    // Absent until the first successful Add; the key is the number's UID.
    std::optional<BigNumMap> BigData;
    OnBigNumChange EventOnBigNumChange;

    BigNumStore() = default;
    // A copy holds numbers of its own (and no subscriptions).
    BigNumStore(const BigNumStore& other);
    BigNumStore& operator=(const BigNumStore& other);
    BigNumStore(BigNumStore&&) noexcept = default;
    BigNumStore& operator=(BigNumStore&&) noexcept = default;

    // The stored number, or a new zero number with that id that the store does not keep.
    [[nodiscard]] std::shared_ptr<BigNum> Get(std::string_view UID) const;
    bool Add(const BigNum& AddMe);
    // No floor: a stored amount may go below zero. Callers check Has first.
    bool Remove(const BigNum& RemoveMe);
    [[nodiscard]] bool Has(const BigNum& Num) const;

private:
    [[nodiscard]] std::shared_ptr<BigNum> Stored(std::string_view UID) const;
};

ZARN_FIELDS(BigNumStore, BigData)

}  // namespace ZarnPlugin
