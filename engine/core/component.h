#pragma once
// Component: behaviour attached to a GameObject, with the life-cycle calls the engine makes in a
// documented order (see world.h). Routines and delayed calls are owned by their component.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class Coroutine;
struct RoutineBook;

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

    // Delayed calls of a member of this component, keyed by that member:
    //   Invoke<&UIInfoPanel::Hide>(ShownSec);  CancelInvoke<&UIInfoPanel::Hide>();
    // They run even while the component is disabled and end when it is destroyed; making one
    // allocates nothing once the scheduler is warm.
    template <auto Method>
    void Invoke(float delaySeconds) {
        Schedule(&CallMember<Method>, delaySeconds, -1.f);
    }
    template <auto Method>
    void InvokeRepeating(float delaySeconds, float repeatRate) {
        Schedule(&CallMember<Method>, delaySeconds, repeatRate);
    }
    template <auto Method>
    void CancelInvoke() {
        Unschedule(&CallMember<Method>);
    }
    void CancelInvoke();
    template <auto Method>
    [[nodiscard]] bool IsInvoking() const {
        return Scheduled(&CallMember<Method>);
    }

    // A component with nothing to do every frame leaves the update stages until it asks again;
    // while it is out, its Update and LateUpdate cost the frame nothing. In by default.
    void SetWantsUpdate(bool on);
    [[nodiscard]] bool WantsUpdate() const noexcept { return wantsUpdate; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // What a delayed call runs; one per member, so it is also the call's key.
    using DelayedCall = void (*)(Component&);

private:
    template <class M>
    struct MemberOf;
    template <class C>
    struct MemberOf<void (C::*)()> {
        using type = C;
    };
    template <class C>
    struct MemberOf<void (C::*)() noexcept> {
        using type = C;
    };
    template <auto Method>
    static void CallMember(Component& c) {
        using C = typename MemberOf<decltype(Method)>::type;
        static_assert(std::is_base_of_v<Component, C>, "a delayed call runs a member of a component");
        (static_cast<C&>(c).*Method)();
    }
    void Schedule(DelayedCall call, float delaySeconds, float repeatRate);
    void Unschedule(DelayedCall call);
    [[nodiscard]] bool Scheduled(DelayedCall call) const;

    friend class World;
    friend class GameObject;
    friend struct WorldAccess;
    friend struct RoutineBook;
    GameObject* owner = nullptr;
    bool enabledFlag = true;
    bool awoken = false;
    bool enableCalled = false;  // OnEnable delivered, OnDisable owed
    bool started = false;
    bool pendingStart = false;
    bool destroyCalled = false;
    bool updates = false;
    bool lateUpdates = false;
    bool wantsUpdate = true;
    int liveRoutines = 0;           // started and not yet finished: deactivating one with none is free
    std::uint64_t updateOrder = 0;  // when it was added: the update stages call in this order
};

}  // namespace engine
