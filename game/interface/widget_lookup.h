#pragma once
// World-space widgets sit on or a few levels under the object they show: the owner is looked
// for on the widget's own object and then on up to four ancestors.

#include "engine/core/game_object.h"

namespace Tolvar {

inline constexpr int WidgetOwnerAncestors = 4;

template <class T>
T* FindWidgetOwner(const engine::GameObject& From) {
    const engine::GameObject* at = &From;
    for (int level = 0; at && level <= WidgetOwnerAncestors; ++level, at = at->parent())
        if (T* found = at->GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace Tolvar
