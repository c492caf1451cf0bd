#pragma once
// The live components of one kind that have signed themselves in (at waking or enabling), so
// that per-frame passes and lookups start from them instead of searching every object.

#include <algorithm>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class T>
class ComponentRegistry {
public:
    void Add(T* c) { items.emplace_back(c); }
    void Remove(const T* c) {
        std::erase_if(items, [c](const Ref<T>& r) { return !r || r.Get() == c; });
    }
    // A world reset frees objects without destroying them one by one; their handles read null.
    [[nodiscard]] std::vector<T*> Live() {
        std::erase_if(items, [](const Ref<T>& r) { return !r; });
        std::vector<T*> out;
        out.reserve(items.size());
        for (const Ref<T>& r : items) out.push_back(r.Get());
        return out;
    }

private:
    std::vector<Ref<T>> items;
};

}  // namespace engine
