#pragma once
// Component: behaviour attached to a GameObject, with the life-cycle calls the engine makes in a
// documented order (see world.h). Routines and delayed calls are owned by their component.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class Coroutine;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const noexcept { return *owner; }
    [[nodiscard]] Transform& transform() const;

    // The Behaviour switch: a disabled component gets no Start, Update or LateUpdate.
    [[nodiscard]] bool enabled() const noexcept { return enabledFlag; }
    void SetEnabled(bool on);
    [[nodiscard]] bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Routines run while the object is active; they stop when it is deactivated or destroyed.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Delayed calls by name; they run even while the component is disabled.
    void Invoke(const std::string& methodName, float delaySeconds, std::function<void()> call);
    void InvokeRepeating(const std::string& methodName, float delaySeconds, float repeatRate, std::function<void()> call);
    void CancelInvoke(const std::string& methodName);
    void CancelInvoke();
    [[nodiscard]] bool IsInvoking(const std::string& methodName) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class World;
    friend class GameObject;
    friend struct WorldAccess;
    GameObject* owner = nullptr;
    bool enabledFlag = true;
    bool awoken = false;
    bool enableCalled = false;  // OnEnable delivered, OnDisable owed
    bool started = false;
    bool pendingStart = false;
    bool destroyCalled = false;
    bool updates = false;
    bool lateUpdates = false;
};

}  // namespace engine
