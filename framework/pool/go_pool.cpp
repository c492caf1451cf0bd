/*
 * Keeps pre-built objects in circulation between a first-in, first-out queue of free ones and a
 * table of those in use, indexed by PoolID. The constructor fills the queue; Get moves an object
 * from its front to its slot and wakes it, and SetBack empties the slot and queues the object at
 * the back. Both tables hold references that read as null once an object is destroyed elsewhere,
 * so they are tested before use.
 */
#include "framework/pool/go_pool.h"

#include <fmt/format.h>

#include <climits>

#include "engine/core/world.h"
#include "engine/log.h"
#include "framework/pool/pool_object.h"

namespace ZarnPlugin {

namespace {

void LogPoolError(const std::string& message, const engine::Ref<engine::Transform>& parent) {
    engine::Debug::LogError(message, parent ? &parent->gameObject() : nullptr);
}

// Null when the object carries no hook, so callers test the result.
IPoolObject* Hook(PoolObject& object) { return object.GetComponent<IPoolObject>(); }

}  // namespace

GOPool::GOPool(const Pool& row, engine::Transform& parent)
    : Prefabs(row.Prefabs), Tag(row.Tag), Resize(row.Resize), Parent(&parent) {
    // bEmptyPool is still true here, which makes Get return null for good; no holder is created
    // either.
    if (Prefabs.empty() || row.Size <= 0 || Tag.empty()) return;
    bEmptyPool = false;
    ObjectsInUse.resize(static_cast<std::size_t>(row.Size));
    // The holder must exist before the loop, because InitNewObject hangs each copy under it.
    PoolTransformn = &engine::GameObject::Create(Tag, &parent.gameObject())->transform();
    for (int id = 0; id < row.Size; ++id) InitNewObject(id);
}

// Takes the templates in turn: three templates and ids 0 to 4 use indices 0, 1, 2, 0, 1. The
// counter lives on, so growth continues the cycle. When no copy can be made nothing is queued and
// the slot of that id stays empty.
void GOPool::InitNewObject(int id) {
    const int count = static_cast<int>(Prefabs.size());
    // The double modulo keeps the index in range even for a negative counter: -1 with three
    // templates gives 2.
    const int index = (LastInstantiatedPrefabIndex % count + count) % count;
    LastInstantiatedPrefabIndex = index + 1;
    const engine::Prefab& prefab = Prefabs[static_cast<std::size_t>(index)];
    engine::GameObject* copy = engine::Assets::Instantiate(prefab);
    if (!copy) {
        LogPoolError("[ERROR] Error while adding objects to the pool!", Parent);
        return;
    }
    copy->name = prefab.Name();
    auto* object = copy->GetComponent<PoolObject>();
    if (!object) return;
    // The id must be set before the object is queued, since Get and SetBack find its slot by it.
    object->Init(Tag, id);
    if (PoolTransformn) copy->transform().SetParent(PoolTransformn.Get());
    copy->SetActive(false);
    AvailableObjects.emplace_back(object);
}

// Compares identity, not just the id: the slot must hold this very object.
bool GOPool::InUse(const PoolObject& object) const {
    const int id = object.PoolID;
    return id >= 0 && static_cast<std::size_t>(id) < ObjectsInUse.size() &&
           ObjectsInUse[static_cast<std::size_t>(id)].Get() == &object;
}

engine::GameObject* GOPool::Get(engine::Vector3 position, engine::Quaternion rotation, bool bSetPosition) {
    if (bEmptyPool) return nullptr;
    // Objects someone destroyed behind the pool's back are simply gone.
    auto dropDead = [this] {
        while (!AvailableObjects.empty() && !AvailableObjects.front()) AvailableObjects.pop_front();
    };
    // Only dead entries at the front are dropped; those further back go when they get there.
    // Afterwards the queue is empty or starts with a live object.
    dropDead();
    if (AvailableObjects.empty()) {
        switch (Resize) {
            case ResizePolicy::LIMIT: break;
            case ResizePolicy::REUSE: TakeBackMostRecent(); break;
            case ResizePolicy::GROW:
                if (ObjectsInUse.size() < static_cast<std::size_t>(INT_MAX)) {
                    // The new id is the current slot count: with 4 slots the object gets id 4, and
                    // the table then grows to 5 to hold it.
                    InitNewObject(static_cast<int>(ObjectsInUse.size()));
                    ResizeArray(ObjectsInUse.size() + 1);
                }
                break;
        }
        dropDead();
    }
    if (AvailableObjects.empty()) return nullptr;

    PoolObject* object = AvailableObjects.front().Get();
    AvailableObjects.pop_front();
    engine::GameObject& go = object->gameObject();
    // Placed while still inactive, so code that runs on activation sees the new position.
    if (bSetPosition) {
        go.transform().SetPosition(position);
        go.transform().SetRotation(rotation);
    }
    object->Timer = 0;  // every hand-out gets its whole lifetime
    go.SetActive(true);
    if (object->PoolID >= 0 && static_cast<std::size_t>(object->PoolID) < ObjectsInUse.size())
        ObjectsInUse[static_cast<std::size_t>(object->PoolID)] = object;
    // The slot is filled by now, so a hook that gives the object straight back passes the InUse
    // check in SetBack.
    if (IPoolObject* hook = Hook(*object)) hook->PoolBeginPlay();
    return &go;
}

void GOPool::TakeBackMostRecent() {
    // The newest user loses its object, not the oldest; ties go to the lowest id.
    int best = -1;
    for (std::size_t i = 0; i < ObjectsInUse.size(); ++i) {
        const PoolObject* candidate = ObjectsInUse[i].Get();
        if (!candidate) continue;
        // The strict comparison keeps the earlier slot on a tie: times 5, 9, 9 pick slot 1.
        if (best < 0 || candidate->ActivationTime > ObjectsInUse[static_cast<std::size_t>(best)]->ActivationTime)
            best = static_cast<int>(i);
    }
    // Reached when no slot holds a live object, for example after all were destroyed elsewhere.
    if (best < 0) {
        LogPoolError(fmt::format("[ERROR] RemoveObjectFromUse:( {0} {1}", Tag, best), Parent);
        return;
    }
    PoolObject* object = ObjectsInUse[static_cast<std::size_t>(best)].Get();
    if (IPoolObject* hook = Hook(*object)) hook->PoolEndPlay();
    ObjectsInUse[static_cast<std::size_t>(best)] = nullptr;
    object->gameObject().SetActive(false);
    AvailableObjects.emplace_back(object);
}

void GOPool::SetBack(PoolObject& object) {
    const int id = object.PoolID;
    if (id < 0 || static_cast<std::size_t>(id) >= ObjectsInUse.size()) {
        LogPoolError(fmt::format("[ERROR] ObjectsInUse Capacity is nit proper! PoolID: {0} Capacity: {1}", id,
                                 ObjectsInUse.size()),
                     Parent);
        return;
    }
    if (!InUse(object)) return;  // already free: a second give-back changes nothing
    // Cleared before the hook runs, so a PoolEndPlay that gives the object back again stops at the
    // InUse check instead of queueing it twice.
    ObjectsInUse[static_cast<std::size_t>(id)] = nullptr;
    if (IPoolObject* hook = Hook(object)) hook->PoolEndPlay();
    if (PoolTransformn) object.transform().SetParent(PoolTransformn.Get(), false);
    object.gameObject().SetActive(false);
    AvailableObjects.emplace_back(&object);
}

// Goes through the slot, so a free object, whose slot is empty, is not switched. Slot and queue
// stay as they are.
void GOPool::SetActive(PoolObject& object, bool on) {
    const int id = object.PoolID;
    if (id < 0 || static_cast<std::size_t>(id) >= ObjectsInUse.size()) return;
    if (PoolObject* occupant = ObjectsInUse[static_cast<std::size_t>(id)].Get()) occupant->gameObject().SetActive(on);
}

// Grows only. Existing slots keep their index, so the PoolIDs already given out stay valid.
void GOPool::ResizeArray(std::size_t length) {
    if (length <= ObjectsInUse.size()) {
        LogPoolError("[ERROR] Unable to shrink Array! You may implement it if you want!", Parent);
        return;
    }
    ObjectsInUse.resize(length);
}

// Objects moved under another parent are not counted until SetBack returns them to the holder.
int GOPool::Count() const {
    return PoolTransformn ? static_cast<int>(PoolTransformn->childCount()) : 0;
}

void GOPool::Clear() {
    for (auto& object : AvailableObjects)
        if (object) engine::Destroy(&object->gameObject());
    for (auto& object : ObjectsInUse)
        if (object) engine::Destroy(&object->gameObject());
    AvailableObjects.clear();
    // Slots are emptied but not removed, so a pool that grows afterwards continues with ids above
    // the old ones.
    for (auto& slot : ObjectsInUse) slot.Reset();
}

}  // namespace ZarnPlugin
