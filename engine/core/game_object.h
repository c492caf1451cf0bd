#pragma once
// GameObject: a node of the scene tree holding an ordered list of components, the first of
// which is always its Transform (or a RectTransform that replaced it).

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Transform;

class GameObject final : public Object {
public:
    std::string tag = "Untagged";
    int layer = 0;

    // A new object in the current scene (or under parent, keeping the parent's placement).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    static GameObject* FindWithTag(const std::string& tag);
    static GameObject* Find(const std::string& name);

    ~GameObject() override;

    [[nodiscard]] Transform& transform() const noexcept { return *transformComponent; }

    // Adds a component; Awake and OnEnable run inside when the object is active (and not
    // being built by a scene or prefab builder, which runs them once the tree is complete).
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        if constexpr (std::is_base_of_v<Transform, T>) {
            Adopt(std::move(component), true, false, false);
        } else {
            Adopt(std::move(component), false, Overrides<T>(&T::Update), Overrides<T>(&T::LateUpdate));
        }
        return raw;
    }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    void SetActive(bool on);
    [[nodiscard]] bool activeSelf() const noexcept { return activeFlag; }
    [[nodiscard]] bool activeInHierarchy() const noexcept { return activeInTree; }

    [[nodiscard]] GameObject* parent() const noexcept { return parentObject; }
    [[nodiscard]] const std::vector<GameObject*>& children() const noexcept { return childObjects; }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept { return componentList; }
    [[nodiscard]] GameObject* root() noexcept;
    // Changes whenever a component of this object is added or destroyed.
    [[nodiscard]] std::uint64_t ComponentsVersion() const noexcept { return componentsVersion; }
    [[nodiscard]] bool IsPersistent() const noexcept;

private:
    friend class World;
    friend class Transform;
    friend struct WorldAccess;
    GameObject() = default;

    template <class T, class F>
    static constexpr bool Overrides(F) {
        return !std::is_same_v<F, void (Component::*)()>;
    }
    void Adopt(std::unique_ptr<Component> component, bool isTransform, bool updates, bool lateUpdates);
    void CollectInChildren(std::vector<Component*>& out, bool includeInactive, bool firstOnly) const;

    std::vector<std::unique_ptr<Component>> componentList;
    Transform* transformComponent = nullptr;
    GameObject* parentObject = nullptr;
    std::vector<GameObject*> childObjects;
    // Brings activeInTree in line for this object and everything under it (after a switch or a
    // move): asked by every update of every component, so kept rather than worked out.
    void RefreshActivity() noexcept;

    bool activeFlag = true;
    bool activeInTree = true;
    std::uint64_t componentsVersion = 0;  // changes whenever a component is added or destroyed
    bool persistent = false;  // roots only: survives scene loads
    bool awakeDeferred = false;
};

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : componentList)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : componentList)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : childObjects)
        if (IsAlive(child))
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (GameObject* child : childObjects)
        if (IsAlive(child))
            for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->parentObject) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (auto* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine

namespace engine {
template <class T> T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponents() const { return owner->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}
}  // namespace engine
