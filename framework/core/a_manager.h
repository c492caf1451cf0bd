#pragma once
// AManager<T>: the base of managers of which at most one is live per type. The first instance
// registers itself; a later duplicate destroys its own object. I() creates one on demand.
//
// A manager that overrides Awake must call AManager<T>::Awake() first.

#include <string>

#include "engine/core/world.h"
#include "engine/event.h"
#include "engine/log.h"

namespace ZarnPlugin {

// The simple (unqualified) name of a type, for the objects managers create.
std::string SimpleTypeName(const char* mangled);

template <class T>
class AManager : public engine::Component {
public:
    using InitComplete = engine::Event<>;
    static inline InitComplete EventInitComplete;

    static T& I() {
        if (!Exist()) Create();
        return *Instance.Get();
    }
    [[nodiscard]] static bool Exist() { return static_cast<bool>(Instance); }

    static void Destroy(bool immediate = false) {
        if (T* live = Instance.Get()) {
            if (immediate) engine::DestroyImmediate(&live->gameObject());
            else engine::Destroy(&live->gameObject());
        }
        Instance.Reset();
    }

    virtual void StartUp() {}

    void Awake() override {
        if (!Exist()) {
            InternalInit();
            Instance = static_cast<T*>(this);
        } else if (Instance.Get() != this) {
            engine::GameObject& registered = Instance->gameObject();
            engine::Destroy(&gameObject());
            engine::Debug::LogError("Two singletons at a time!", &registered);
        } else if (!bInitialized) {
            InternalInit();  // made by Create() while a builder held Awake back
        }
    }

protected:
    [[nodiscard]] virtual bool DontDOnLoad() const { return false; }
    virtual void Init() {}

    static T* Create() {
        auto* go = engine::GameObject::Create(SimpleTypeName(typeid(T).name()));
        T* made = go->template AddComponent<T>();
        if (!Exist()) Instance = made;
        return made;
    }

    void InternalInit() {
        if (bInitialized) return;
        if (DontDOnLoad()) engine::DontDestroyOnLoad(&gameObject());
        Init();
        bInitialized = true;
        if (!EventInitComplete.Empty()) EventInitComplete.Raise();
    }

    static inline engine::Ref<T> Instance;
    bool bInitialized = false;
};

}  // namespace ZarnPlugin
