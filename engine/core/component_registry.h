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
        std::vector<T*> out;
        out.reserve(items.size());
        ForEach([&out](T& c) { out.push_back(&c); });
        return out;
    }
    // Visits the live ones in the order they signed in, without a copy: what the frame uses.
    // The visit must not add or remove.
    template <class F>
    void ForEach(F&& visit) {
        std::erase_if(items, [](const Ref<T>& r) { return !r; });
        for (const Ref<T>& r : items) visit(*r.Get());
    }
    // The first live one the test accepts, or null.
    template <class F>
    T* Find(F&& accept) {
        for (const Ref<T>& r : items)
            if (T* c = r.Get(); c && accept(*c)) return c;
        return nullptr;
    }

private:
    std::vector<Ref<T>> items;
};

}  // namespace engine
