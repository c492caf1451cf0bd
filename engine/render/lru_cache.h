#pragma once
// A bounded map that forgets the entry used longest ago. Rendered texts go through one of these:
// a counter ticking every frame would otherwise grow the texture memory without end.

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(std::size_t capacity) : limit(capacity > 0 ? capacity : 1) {}

    // The entry, now the most recently used; null when absent.
    Value* Find(const Key& key) {
        const auto it = index.find(key);
        if (it == index.end()) return nullptr;
        entries.splice(entries.begin(), entries, it->second);
        return &it->second->second;
    }

    // Stores (or replaces) the entry as the most recently used, evicting the oldest past the bound.
    Value& Insert(const Key& key, Value value) {
        if (const auto it = index.find(key); it != index.end()) {
            it->second->second = std::move(value);
            entries.splice(entries.begin(), entries, it->second);
            return it->second->second;
        }
        entries.emplace_front(key, std::move(value));
        index.emplace(key, entries.begin());
        while (entries.size() > limit) {
            index.erase(entries.back().first);
            entries.pop_back();
        }
        return entries.front().second;
    }

    [[nodiscard]] std::size_t size() const noexcept { return entries.size(); }
    [[nodiscard]] std::size_t capacity() const noexcept { return limit; }
    void Clear() {
        index.clear();
        entries.clear();
    }

private:
    using Entry = std::pair<Key, Value>;
    std::size_t limit;
    std::list<Entry> entries;  // most recent first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index;
};

}  // namespace engine
