/*
 * Builds scene objects, takes in their components and keeps each object's cached activity in line
 * with its ancestors. Creation hands ownership to World, and activation is also left to World once
 * the flags are settled. The cached flag depends on the parent's, so changes run from the top
 * down.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log.h"

namespace engine {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = owned.get();
    go->name = std::move(name);
    // The transform goes in first because SetParent below, and any later call to transform(),
    // dereferences it.
    go->Adopt(std::make_unique<Transform>(), true, false, false);
    World::Register(std::move(owned));
    if (parent) go->transform().SetParent(&parent->transform(), false);
    // While a builder is at work, activation is left out here so that waking does not meet a
    // half-built tree.
    if (!World::Building() && go->activeInHierarchy()) World::Activate(*go);
    return go;
}

GameObject::~GameObject() = default;

void GameObject::Adopt(std::unique_ptr<Component> component, bool isTransform, bool updates, bool lateUpdates) {
    Component* raw = component.get();
    raw->owner = this;
    raw->name = name;
    if (isTransform) {
        auto* replacement = static_cast<Transform*>(raw);
        if (transformComponent) {  // a RectTransform taking the place of a plain Transform
            // The placement is copied before slot 0 is overwritten, since that assignment frees
            // the old transform.
            replacement->localPosition = transformComponent->localPosition;
            replacement->localRotation = transformComponent->localRotation;
            replacement->localScale = transformComponent->localScale;
            componentList[0] = std::move(component);
        } else {
            componentList.insert(componentList.begin(), std::move(component));
        }
        transformComponent = replacement;
        World::StructureChangedAt(this, nullptr, true);  // whatever knew the old transform forgets it
        // Transforms leave here, so they are neither announced through OnComponentAdded nor given
        // update flags.
        return;
    }
    ++componentsVersion;
    raw->updates = updates;
    raw->lateUpdates = lateUpdates;
    componentList.push_back(std::move(component));
    World::OnComponentAdded(*raw);
}

void GameObject::SetActive(bool on) {
    if (activeFlag == on) return;
    // Read before the flag changes: only a difference in the effective state wakes or stops
    // anything. Under an inactive parent both readings are false, so switching this object changes
    // its own flag alone.
    const bool was = activeInHierarchy();
    activeFlag = on;
    RefreshActivity();
    World::StructureChangedAt(this);
    const bool now = activeInHierarchy();
    if (!was && now) World::Activate(*this);
    else if (was && !now) World::Deactivate(*this);
}

void GameObject::RefreshActivity() noexcept {
    // Trusts the parent's cached value, so it must already be right; each object is settled before
    // its children read it.
    activeInTree = activeFlag && (!parentObject || parentObject->activeInTree);
    for (GameObject* child : childObjects) child->RefreshActivity();
}

GameObject* GameObject::root() noexcept {
    GameObject* go = this;
    while (go->parentObject) go = go->parentObject;
    return go;
}

bool GameObject::IsPersistent() const noexcept {
    const GameObject* go = this;
    while (go->parentObject) go = go->parentObject;
    // Only the root's flag counts, so a child answers for the whole tree it currently hangs in.
    return go->persistent;
}

GameObject* GameObject::FindWithTag(const std::string& wanted) {
    GameObject* found = nullptr;
    World::ForEachObject([&](GameObject& go) {
        // The walk does not end at a match, so the test on found keeps the first active object
        // from being replaced by later ones.
        if (!found && go.tag == wanted && go.activeInHierarchy()) found = &go;
    });
    return found;
}

GameObject* GameObject::Find(const std::string& wanted) {
    GameObject* found = nullptr;
    World::ForEachObject([&](GameObject& go) {
        if (!found && go.name == wanted && go.activeInHierarchy()) found = &go;
    });
    return found;
}

}  // namespace engine
