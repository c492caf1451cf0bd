#pragma once
// OrderedMap<V>: a text-keyed map that remembers insertion order, as the saved records list
// their entries. Entries live in list nodes, so references and iterators stay valid while
// other keys come and go; keys cannot be changed through iteration.

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace ZarnPlugin {

template <class V>
class OrderedMap {
public:
    using Entry = std::pair<const std::string, V>;
    using iterator = typename std::list<Entry>::iterator;
    using const_iterator = typename std::list<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) : entries(other.entries) { Reindex(); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) *this = OrderedMap(other);  // const keys: nodes are copied, not assigned
        return *this;
    }
    // Moving a list keeps its nodes, so the index (views into the keys) stays right.
    OrderedMap(OrderedMap&& other) noexcept : entries(std::move(other.entries)), index(std::move(other.index)) {
        other.Clear();
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this != &other) {
            entries = std::move(other.entries);
            index = std::move(other.index);
            other.Clear();
        }
        return *this;
    }

    [[nodiscard]] iterator begin() noexcept { return entries.begin(); }
    [[nodiscard]] iterator end() noexcept { return entries.end(); }
    [[nodiscard]] const_iterator begin() const noexcept { return entries.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return entries.end(); }

    [[nodiscard]] std::size_t Count() const noexcept { return entries.size(); }
    [[nodiscard]] bool Empty() const noexcept { return entries.empty(); }
    void Clear() noexcept {
        index.clear();
        entries.clear();
    }

    [[nodiscard]] bool ContainsKey(std::string_view key) const { return index.contains(key); }

    // The value under key, or null.
    [[nodiscard]] V* Find(std::string_view key) {
        const auto it = index.find(key);
        return it == index.end() ? nullptr : &it->second->second;
    }
    [[nodiscard]] const V* Find(std::string_view key) const {
        const auto it = index.find(key);
        return it == index.end() ? nullptr : &it->second->second;
    }

    // A new key goes to the end; an existing key keeps its place and takes the new value.
    V& Set(std::string_view key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        return Append(key, std::move(value));
    }

    // The value under key, appending a default one when the key is new.
    V& operator[](std::string_view key) {
        if (V* existing = Find(key)) return *existing;
        return Append(key, V{});
    }

    bool Remove(std::string_view key) {
        const auto it = index.find(key);
        if (it == index.end()) return false;
        const iterator node = it->second;
        index.erase(it);  // before the node: the index key views the node's text
        entries.erase(node);
        return true;
    }

private:
    V& Append(std::string_view key, V value) {
        entries.emplace_back(std::string(key), std::move(value));
        const iterator node = std::prev(entries.end());
        index.emplace(std::string_view(node->first), node);
        return node->second;
    }

    void Reindex() {
        index.clear();
        for (auto it = entries.begin(); it != entries.end(); ++it) index.emplace(std::string_view(it->first), it);
    }

    std::list<Entry> entries;
    std::unordered_map<std::string_view, iterator> index;
};

}  // namespace ZarnPlugin
