/*
 * Keeps amounts by id, changes them in place and raises one event after each successful Add or
 * Remove. Lookups go through Stored, which treats an empty id, an absent map and a null entry
 * alike as not stored.
 */
#include "framework/numbers/big_num_store.h"

#include "engine/log.h"
#include "framework/numbers/big_num.h"

namespace ZarnPlugin {

BigNumStore::BigNumStore(const BigNumStore& other) { *this = other; }

// Only the numbers are replaced: subscribers of the target stay and are not notified.
BigNumStore& BigNumStore::operator=(const BigNumStore& other) {
    if (this == &other) return *this;
    if (!other.BigData) {
        BigData.reset();
        return *this;
    }
    BigNumMap copy;
    // Each number is cloned, since copying the pointers would let two stores change the same
    // amount.
    for (const auto& [id, num] : *other.BigData) copy.Set(id, num ? std::make_shared<BigNum>(*num) : nullptr);
    BigData = std::move(copy);
    return *this;
}

// A null entry (only a hand-edited save holds one) counts as not stored.
std::shared_ptr<BigNum> BigNumStore::Stored(std::string_view UID) const {
    if (UID.empty() || !BigData) return nullptr;
    const std::shared_ptr<BigNum>* found = BigData->Find(UID);
    return found ? *found : nullptr;
}

std::shared_ptr<BigNum> BigNumStore::Get(std::string_view UID) const {
    if (auto stored = Stored(UID)) return stored;
    return std::make_shared<BigNum>(BigNum{std::string(UID), 0});
}

bool BigNumStore::Add(const BigNum& AddMe) {
    if (AddMe.UID.empty()) return false;
    if (!BigData) BigData.emplace();
    std::shared_ptr<BigNum> stored = Stored(AddMe.UID);
    if (stored) {
        stored->Amount += AddMe.Amount;
    } else {
        // The store keeps a copy, so later changes to the caller's number do not reach it. A null
        // entry is replaced here too.
        stored = std::make_shared<BigNum>(AddMe);
        BigData->Set(AddMe.UID, stored);
    }
    EventOnBigNumChange.Raise(stored, AddMe);
    return true;
}

bool BigNumStore::Remove(const BigNum& RemoveMe) {
    if (RemoveMe.UID.empty() || !BigData) return false;
    const std::shared_ptr<BigNum> stored = Stored(RemoveMe.UID);
    if (!stored) {
        engine::Debug::LogError("Unable remove BigNum -> there is no such number!");
        return false;
    }
    stored->Amount -= RemoveMe.Amount;
    EventOnBigNumChange.Raise(stored, RemoveMe);
    return true;
}

// An id that is not stored fails even for an amount of zero.
bool BigNumStore::Has(const BigNum& Num) const {
    const std::shared_ptr<BigNum> stored = Stored(Num.UID);
    return stored && stored->Amount >= Num.Amount;
}

}  // namespace ZarnPlugin
