#pragma once
// The woken, not yet destroyed components of one kind. The interface's frame pass starts from
// these instead of searching every object for canvases, fitters and layout groups each frame.

#include <algorithm>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class T>
class AwakeRegistry {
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
