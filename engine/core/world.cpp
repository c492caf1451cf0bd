/*
 * Owns every GameObject and drives the life-cycle calls of its components. Adding or activating
 * leads to Awake and then EnableComponent, which joins the update lists, calls OnEnable and queues
 * Start for RunStarts. Destroy only marks an object dead and queues it; EndOfFrame later runs
 * OnDisable and OnDestroy and frees the memory. Everything shares the one State behind S() without
 * locking, so calls must come from one thread. Handlers may call back into this code, so flags are
 * set before the call they guard and conditions are asked again after it.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/log.h"
#include "engine/routine/scheduler.h"

namespace engine {

namespace {

struct Tracked {
    Component* component;
    std::shared_ptr<ObjectLife> life;
    [[nodiscard]] bool Live() const { return !life->freed && life->alive; }
};

// The components an update stage calls: only those enabled on an active object, in the order
// they were added, so a frame costs nothing for what sleeps in a pool or a closed panel. A
// component that goes away leaves a hole that its return fills; holes are swept when many.
class UpdateList {
public:
    void Add(Component& c, std::uint64_t order) {
        const auto at = Find(order);
        if (at != items.end() && at->order == order) {
            if (!at->component) --holes;
            at->component = &c;
            return;
        }
        const auto index = static_cast<std::size_t>(at - items.begin());
        items.insert(at, {order, &c});
        // With the cursor at 3, an insert at index 1 moves the running entry to 4; without this
        // step the loop would go on to index 4 and run that entry twice.
        if (passing && index <= cursor) ++cursor;  // the pass stays on the entry it was at
    }
    // Leaves the slot in place, so a component can go during a pass without shifting the entries
    // the cursor counts on. An order not in the list is ignored.
    void Remove(std::uint64_t order) noexcept {
        const auto at = Find(order);
        if (at == items.end() || at->order != order || !at->component) return;
        at->component = nullptr;
        ++holes;
    }
    // Visits in order; what is added during the visit is met if it sorts after the one running.
    template <class F>
    void Run(F&& visit) {
        passing = true;
        for (cursor = 0; cursor < items.size(); ++cursor)
            if (Component* c = items[cursor].component) visit(*c);
        passing = false;
        // Sweeping waits for the end of the pass, since it shifts indices. 33 holes among 65
        // entries are swept (66 > 65), among 66 they are not.
        if (holes > 32 && holes * 2 > items.size()) {
            std::erase_if(items, [](const Entry& e) { return !e.component; });
            holes = 0;
        }
    }
    void Clear() noexcept {
        items.clear();
        holes = 0;
    }

private:
    struct Entry {
        std::uint64_t order;
        Component* component;  // null: a hole
    };
    std::vector<Entry>::iterator Find(std::uint64_t order) {
        return std::lower_bound(items.begin(), items.end(), order, [](const Entry& e, std::uint64_t o) { return e.order < o; });
    }
    std::vector<Entry> items;
    std::size_t holes = 0;
    std::size_t cursor = 0;
    bool passing = false;
};

struct State {
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order; null once freed
    std::size_t freedSlots = 0;
    UpdateList updaters;
    UpdateList lateUpdaters;
    std::uint64_t componentsMade = 0;
    std::vector<Tracked> pendingStarts;
    std::vector<Tracked> startsRunning;  // the pass's list, kept for its buffer
    std::vector<Object*> destroyQueue;
    int buildDepth = 0;
    std::vector<std::pair<GameObject*, std::shared_ptr<ObjectLife>>> builtObjects;
};

State& S() {
    static State state;
    return state;
}

template <class F>
void Call(const char* what, Object* context, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception in ") + what + ": " + e.what(), context);
    } catch (...) {
        Debug::LogError(std::string("Unknown exception in ") + what, context);
    }
}

}  // namespace

struct WorldAccess {
    // Kills the whole subtree at once. Leaving the update lists here matters because RunList does
    // not ask whether a component is alive.
    static void MarkDead(GameObject& go) {
        go.Life()->alive = false;
        for (const auto& c : go.components()) {
            c->Life()->alive = false;
            World::LeaveUpdates(*c);
        }
        for (GameObject* child : go.children()) MarkDead(*child);
    }

    // Can run twice for one component, when it and then its object were destroyed in the same
    // frame; enableCalled and destroyCalled stop the handlers from being repeated. A component
    // that never awoke gets no OnDestroy.
    static void TeardownComponent(Component& c) {
        if (c.enableCalled) {
            c.enableCalled = false;
            World::LeaveUpdates(c);
            World::StructureChangedAt(&c.gameObject(), &c);
            Call("OnDisable", &c, [&] { c.OnDisable(); });
        }
        RoutineScheduler::StopAllOf(&c);
        RoutineScheduler::CancelInvokesOf(&c);
        if (c.awoken && !c.destroyCalled) {
            c.destroyCalled = true;
            Call("OnDestroy", &c, [&] { c.OnDestroy(); });
        }
    }

    static void Teardown(GameObject& go) {
        for (std::size_t i = 0; i < go.components().size(); ++i) TeardownComponent(*go.components()[i]);
        const std::vector<GameObject*> kids = go.children();
        for (GameObject* child : kids) Teardown(*child);
    }
    static void MakePersistent(GameObject& go) { go.root()->persistent = true; }
    static bool Started(const Component& c) { return c.started; }
    static void ComponentsChanged(GameObject& go) { ++go.componentsVersion; }
};

void World::Guard(const char* what, Object* context, const std::function<void()>& call) { Call(what, context, call); }

void World::Register(std::unique_ptr<GameObject> object) {
    StructureChanged();
    State& s = S();
    if (s.buildDepth > 0) s.builtObjects.emplace_back(object.get(), object->Life());
    s.objects.push_back(std::move(object));
}

void World::OnComponentAdded(Component& c) {
    StructureChangedAt(&c.gameObject(), &c);
    State& s = S();
    // The number is kept for life, so enabling again finds the component's old place in the update
    // order.
    c.updateOrder = ++s.componentsMade;
    if (s.buildDepth > 0) {
        s.builtObjects.emplace_back(&c.gameObject(), c.gameObject().Life());
        return;
    }
    if (c.gameObject().activeInHierarchy()) {
        c.awoken = true;
        Call("Awake", &c, [&] { c.Awake(); });
        // Awake may have disabled or destroyed the component or switched its object off, so all
        // three are asked again.
        if (c.enabledFlag && !c.IsDestroyed() && c.gameObject().activeInHierarchy()) EnableComponent(c);
    }
}

bool World::Building() { return S().buildDepth > 0; }


BuildScope::BuildScope() { ++S().buildDepth; }
BuildScope::~BuildScope() { World::EndBuild(); }

void World::EndBuild() {
    State& s = S();
    // Only the outermost scope goes on. The depth is 0 by then, so what an Awake below creates
    // outside a new scope gets its own calls at once.
    if (--s.buildDepth > 0) return;
    // Taken out first, as an Awake may open a new BuildScope that fills the shared list.
    auto built = std::move(s.builtObjects);
    s.builtObjects.clear();
    for (auto& [go, life] : built)
        if (life->alive && go->activeInHierarchy()) Activate(*go);
}

void World::Activate(GameObject& go) {
    if (S().buildDepth > 0) return;
    // Index loops: an Awake may add components or children.
    for (std::size_t i = 0; i < go.components().size(); ++i) {
        Component& c = *go.components()[i];
        if (c.IsDestroyed() || !go.activeInHierarchy()) continue;
        if (!c.awoken) {
            c.awoken = true;
            Call("Awake", &c, [&] { c.Awake(); });
        }
        if (c.enabledFlag && !c.enableCalled && !c.IsDestroyed() && go.activeInHierarchy()) EnableComponent(c);
    }
    for (std::size_t i = 0; i < go.children().size(); ++i) {
        GameObject* child = go.children()[i];
        if (IsAlive(child) && child->activeInHierarchy()) Activate(*child);
    }
}

void World::Deactivate(GameObject& go) {
    for (std::size_t i = 0; i < go.components().size(); ++i) {
        Component& c = *go.components()[i];
        // Switching the object off stops the routines of disabled components too; DisableComponent
        // does not stop them.
        RoutineScheduler::StopAllOf(&c);
        if (c.enableCalled) DisableComponent(c);
    }
    for (std::size_t i = 0; i < go.children().size(); ++i) {
        GameObject* child = go.children()[i];
        if (child->activeSelf()) Deactivate(*child);
    }
}

void World::EnableComponent(Component& c) {
    if (c.enableCalled) return;
    StructureChangedAt(&c.gameObject(), &c);
    // Set before JoinUpdates, which refuses a component without it, and before OnEnable, so
    // enabling again from inside returns at once.
    c.enableCalled = true;
    JoinUpdates(c);
    Call("OnEnable", &c, [&] { c.OnEnable(); });
    // Off and on again before the next RunStarts still queues one Start.
    if (!c.started && !c.pendingStart) {
        c.pendingStart = true;
        S().pendingStarts.push_back({&c, c.Life()});
    }
}

void World::DisableComponent(Component& c) {
    if (!c.enableCalled) return;
    StructureChangedAt(&c.gameObject(), &c);
    c.enableCalled = false;
    LeaveUpdates(c);
    Call("OnDisable", &c, [&] { c.OnDisable(); });
}

void World::RunStarts() {
    State& s = S();
    // Swapped rather than moved, so both lists keep their buffers; starts asked for during
    // the pass wait for the next one.
    std::vector<Tracked> pending;
    // The first swap picks up the spare buffer, the second trades it for the waiting work, so
    // pendingStarts is left empty but with room.
    pending.swap(s.startsRunning);
    pending.swap(s.pendingStarts);
    for (auto& t : pending) {
        // The component may be gone from memory, so its life record has to be read before the
        // pointer is followed.
        if (t.life->freed) continue;
        Component& c = *t.component;
        // Cleared even when Start is skipped, so a component disabled meanwhile is queued afresh
        // by its next enabling.
        c.pendingStart = false;
        if (c.started || !t.life->alive || !c.isActiveAndEnabled()) continue;
        c.started = true;
        Call("Start", &c, [&] { c.Start(); });
    }
    pending.clear();
    if (s.startsRunning.capacity() < pending.capacity()) pending.swap(s.startsRunning);
}

void World::JoinUpdates(Component& c) {
    if (!c.enableCalled || !c.wantsUpdate || c.IsDestroyed()) return;
    if (c.updates) S().updaters.Add(c, c.updateOrder);
    if (c.lateUpdates) S().lateUpdaters.Add(c, c.updateOrder);
}

void World::LeaveUpdates(Component& c) noexcept {
    if (c.updates) S().updaters.Remove(c.updateOrder);
    if (c.lateUpdates) S().lateUpdaters.Remove(c.updateOrder);
}

namespace {
template <class F>
void RunList(UpdateList& list, const char* what, F&& call) {
    // The list holds only what is enabled, active and not destroyed: nothing else to ask.
    list.Run([&](Component& c) {
        // A component first enabled during this pass is already in the list, but must wait for
        // RunStarts before its first Update.
        if (WorldAccess::Started(c)) Call(what, &c, [&] { call(c); });
    });
}
}  // namespace

void World::RunUpdates() { RunList(S().updaters, "Update", [](Component& c) { c.Update(); }); }
void World::RunLateUpdates() { RunList(S().lateUpdaters, "LateUpdate", [](Component& c) { c.LateUpdate(); }); }

void World::ForEachObject(const std::function<void(GameObject&)>& visit) {
    State& s = S();
    // Objects made by a visit lie past count and are skipped; the second bound covers a list that
    // Free shortened meanwhile.
    const std::size_t count = s.objects.size();
    for (std::size_t i = 0; i < count && i < s.objects.size(); ++i) {
        GameObject* go = s.objects[i].get();
        if (go && !go->IsDestroyed()) visit(*go);
    }
}

std::size_t World::ObjectCount() {
    std::size_t n = 0;
    ForEachObject([&](GameObject&) { ++n; });
    return n;
}

namespace {
void DeliverToAll(const char* what, const std::function<void(Component&)>& call) {
    // Handlers run after the walk, over a snapshot. A target destroyed by an earlier handler is
    // skipped, but one merely disabled still gets the call.
    std::vector<Tracked> targets;
    World::ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        for (const auto& c : go.components())
            if (c->isActiveAndEnabled()) targets.push_back({c.get(), c->Life()});
    });
    for (auto& t : targets)
        if (t.Live()) Call(what, t.component, [&] { call(*t.component); });
}

void Free(std::vector<Object*>& doomed) {
    World::StructureChanged();
    State& s = S();
    // Sort the kinds out while everything is still alive: freeing a component ends its memory.
    std::vector<Component*> components;
    std::vector<const GameObject*> stack;
    for (Object* o : doomed) {
        if (auto* go = dynamic_cast<GameObject*>(o)) stack.push_back(go);
        else if (auto* c = dynamic_cast<Component*>(o)) components.push_back(c);
    }
    // Components first (their owner may be freed too), then whole objects.
    for (Component* c : components) {
        if (c->gameObject().Life()->freed) continue;
        auto& list = const_cast<std::vector<std::unique_ptr<Component>>&>(c->gameObject().components());
        std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Gathers the doomed objects with all their descendants; an object reached twice is expanded
    // once.
    std::unordered_set<const GameObject*> gone;
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        if (!gone.insert(go).second) continue;
        for (const GameObject* child : go->children()) stack.push_back(child);
    }
    if (gone.empty()) return;
    for (auto& slot : s.objects) {
        if (slot && gone.contains(slot.get())) {
            slot.reset();
            ++s.freedSlots;
        }
    }
    // Freed slots stay null for a while, so the others keep their index. 257 freed of 513 bring on
    // a sweep (514 > 513), of 514 not yet.
    if (s.freedSlots > 256 && s.freedSlots * 2 > s.objects.size()) {
        std::erase_if(s.objects, [](const std::unique_ptr<GameObject>& p) { return !p; });
        s.freedSlots = 0;
    }
}
}  // namespace

void World::DeliverFocus(bool hasFocus) {
    DeliverToAll("OnApplicationFocus", [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}
void World::DeliverPause(bool paused) {
    DeliverToAll("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::EndOfFrame() {
    State& s = S();
    if (s.destroyQueue.empty()) return;
    std::vector<Object*> doomed;
    // OnDestroy may destroy more: keep going until nothing is left, then free it all at once.
    while (!s.destroyQueue.empty()) {
        // A handler's Destroy pushes onto the queue, which would upset a walk over it, so the
        // batch is taken out first. Those pushes form the next batch.
        auto batch = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o)) WorldAccess::Teardown(*go);
            else if (auto* c = dynamic_cast<Component*>(o)) WorldAccess::TeardownComponent(*c);
            doomed.push_back(o);
        }
    }
    Free(doomed);
}

// Marks and queues only; the memory stays until EndOfFrame. An object already dead returns early,
// so it is not queued twice.
void Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        World::StructureChangedAt(go);
        WorldAccess::MarkDead(*go);
        if (GameObject* p = go->parent()) {
            auto& kids = const_cast<std::vector<GameObject*>&>(p->children());
            // Unlinked now, so a parent destroyed later in the frame does not tear it down a
            // second time.
            std::erase(kids, go);
        }
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // Refused before anything is marked, so the transform stays alive.
        if (&c->transform() == c) {
            Debug::LogError("Destroying the transform component is not allowed", c);
            return;
        }
        World::StructureChangedAt(&c->gameObject(), c);
        c->Life()->alive = false;
        World::LeaveUpdates(*c);
        WorldAccess::ComponentsChanged(c->gameObject());
    }
    S().destroyQueue.push_back(object);
}

void Destroy(const Object& object) { Destroy(const_cast<Object*>(&object)); }

// Sets the waiting queue aside, so EndOfFrame handles only this object and whatever its handlers
// destroy in turn; earlier requests go back to wait for the frame's end.
void DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    State& s = S();
    auto queued = std::move(s.destroyQueue);
    s.destroyQueue.clear();
    Destroy(object);
    World::EndOfFrame();
    s.destroyQueue = std::move(queued);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!IsAlive(object)) return;
    // A child only draws the warning; its root is marked all the same, so the whole tree stays.
    if (object->parent()) Debug::LogWarning("DontDestroyOnLoad only works for root objects", object);
    WorldAccess::MakePersistent(*object);
}

void World::DestroyScene() {
    std::vector<GameObject*> roots;
    ForEachObject([&](GameObject& go) {
        if (!go.parent() && !go.persistent) roots.push_back(&go);
    });
    for (GameObject* go : roots) Destroy(go);
    EndOfFrame();
}

void World::DestroyAll() {
    State& s = S();
    std::vector<GameObject*> roots;
    ForEachObject([&](GameObject& go) {
        if (!go.parent()) roots.push_back(&go);
    });
    for (GameObject* go : roots) Destroy(go);
    EndOfFrame();
    // Drops what handlers created during the teardown, with no further OnDestroy pass. The lists
    // below hold raw pointers, so they must be emptied too.
    s.objects.clear();
    s.freedSlots = 0;
    s.updaters.Clear();
    s.lateUpdaters.Clear();
    s.pendingStarts.clear();
    s.destroyQueue.clear();
    s.builtObjects.clear();
    s.buildDepth = 0;
}

}  // namespace engine
