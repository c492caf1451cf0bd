#pragma once
// The object world: every GameObject of the loaded scene and of the persistent set, the
// life-cycle dispatch, destruction at the end of the frame, and object queries.
//
// Order of calls:
//  - Awake once, when a component first finds its object active (at once inside AddComponent
//    or Instantiate; a builder's tree gets its calls when the builder returns). OnEnable after
//    Awake, and on every later enabling.
//  - Start once, in the frame's start stage, before the component's first Update.
//  - Destroy: the object reads as gone at once (handles null, queries skip it); OnDisable and
//    OnDestroy run at the end of the frame, and memory is freed after every OnDestroy of that
//    frame.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

void Destroy(Object* object);
void Destroy(const Object& object);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

// While a builder runs, Awake and OnEnable are held back until the whole tree is made, so a
// builder can set fields after AddComponent as an authored asset would have them.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

class World {
public:
    // Every live GameObject in creation order (persistent ones included).
    static void ForEachObject(const std::function<void(GameObject&)>& visit);
    static std::size_t ObjectCount();

    // Frame stages, called by the application loop.
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void EndOfFrame();  // pending destroys
    static void DeliverFocus(bool hasFocus);
    static void DeliverPause(bool paused);

    // Destroys every object not marked persistent (scene unload), or everything.
    static void DestroyScene();
    static void DestroyAll();

    // Internals for GameObject and Component.
    static void Register(std::unique_ptr<GameObject> object);
    static void OnComponentAdded(Component& component);
    static void Activate(GameObject& object);
    static void Deactivate(GameObject& object);
    static void EnableComponent(Component& component);
    static void DisableComponent(Component& component);
    static void JoinUpdates(Component& component);
    static void LeaveUpdates(Component& component) noexcept;
    static bool Building();
    static void EndBuild();

    // Bumped whenever the shape of the tree changes: an object made, destroyed, re-parented,
    // re-ordered or (de)activated, a component added, destroyed, enabled or disabled. Caches of
    // what is drawn in which order, and of the components on a path, hold while it stands.
    [[nodiscard]] static std::uint64_t StructureVersion() noexcept { return structureVersion; }
    static void StructureChanged() noexcept { ++structureVersion; }
    // The same, saying where: the object whose place, activity or components changed (and the
    // component, when one was added, enabled, disabled or destroyed). The interface listens, to
    // redo only what holds the change (a canvas's lists, the canvas groups' verdicts).
    using StructureListener = void (*)(const GameObject* where, const Component* component, bool wholeTree);
    static void AddStructureListener(StructureListener listener) noexcept {
        for (auto& slot : structureListeners)
            if (slot == listener || !slot) {
                slot = listener;
                return;
            }
    }
    static void StructureChangedAt(const GameObject* where, const Component* component = nullptr, bool wholeTree = false) {
        ++structureVersion;
        for (StructureListener listener : structureListeners)
            if (listener) listener(where, component, wholeTree);
    }
    // Bumped whenever an object changes parent.
    [[nodiscard]] static std::uint64_t ParentVersion() noexcept { return parentVersion; }
    static void ParentChanged() noexcept { ++parentVersion; }
    // Runs a life-cycle call, logging what escapes it.
    static void Guard(const char* what, Object* context, const std::function<void()>& call);

private:
    static inline std::uint64_t structureVersion = 1;
    static inline StructureListener structureListeners[4] = {};
    static inline std::uint64_t parentVersion = 1;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    World::ForEachObject([&](GameObject& go) {
        if (found || (!includeInactive && !go.activeInHierarchy())) return;
        found = go.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    World::ForEachObject([&](GameObject& go) {
        if (!includeInactive && !go.activeInHierarchy()) return;
        for (T* t : go.GetComponents<T>()) out.push_back(t);
    });
    return out;
}

}  // namespace engine
