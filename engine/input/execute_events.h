#pragma once
// Sending a pointer event to an object: every active and enabled component of it that
// implements the handler gets the call. ExecuteHierarchy walks up the parents to the first
// object that has such a component.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/pointer_event_data.h"

namespace engine::ExecuteEvents {

template <class H>
[[nodiscard]] bool CanHandle(const GameObject& object) {
    if (!IsAlive(&object)) return false;
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

template <class H>
bool Execute(GameObject* object, void (H::*method)(PointerEventData&), PointerEventData& data) {
    if (!IsAlive(object)) return false;
    std::vector<Component*> targets;  // a snapshot: handlers may add components
    for (const auto& c : object->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.push_back(c.get());
    for (Component* c : targets) {
        if (!c->isActiveAndEnabled()) continue;
        World::Guard("pointer handler", c, [&] { (dynamic_cast<H*>(c)->*method)(data); });
    }
    return !targets.empty();
}

// The first object from `object` up its parents that can take the event.
template <class H>
[[nodiscard]] GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* go = object; go; go = go->parent())
        if (CanHandle<H>(*go)) return go;
    return nullptr;
}

template <class H>
GameObject* ExecuteHierarchy(GameObject* object, void (H::*method)(PointerEventData&), PointerEventData& data) {
    GameObject* target = GetEventHandler<H>(object);
    if (target) Execute<H>(target, method, data);
    return target;
}

}  // namespace engine::ExecuteEvents
