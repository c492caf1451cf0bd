#pragma once
// Pool: one authored row of the pool table. GOPool: the live pool built from it, a queue of
// free objects and a table of the ones in use, slot = PoolID.

#include <deque>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ZarnPlugin {

class PoolObject;

// What Get does when no object is free.
enum class ResizePolicy { LIMIT = 0, REUSE = 1, GROW = 2 };

struct Pool {
    std::string Tag;
    std::vector<engine::Prefab> Prefabs;
    int Size = 0;
    ResizePolicy Resize = ResizePolicy::LIMIT;
};

class GOPool {
public:
    std::vector<engine::Prefab> Prefabs;
    int LastInstantiatedPrefabIndex = 0;
    std::string Tag;
    std::deque<engine::Ref<PoolObject>> AvailableObjects;
    std::vector<engine::Ref<PoolObject>> ObjectsInUse;
    ResizePolicy Resize = ResizePolicy::LIMIT;
    engine::Ref<engine::Transform> Parent;
    engine::Ref<engine::Transform> PoolTransformn;

    // An unusable row (no templates, no size, no tag) makes an empty pool that never yields.
    GOPool(const Pool& row, engine::Transform& parent);

    engine::GameObject* Get(engine::Vector3 position, engine::Quaternion rotation, bool bSetPosition);
    void SetBack(PoolObject& object);
    void SetActive(PoolObject& object, bool on);

    [[nodiscard]] bool IsEmptyPool() const noexcept { return bEmptyPool; }
    // The objects hanging under the pool's holder.
    [[nodiscard]] int Count() const;
    [[nodiscard]] bool HasAvailableObjects() const noexcept { return !AvailableObjects.empty(); }
    // Destroys every object of the pool, free or in use.
    void Clear();

private:
    void InitNewObject(int id);
    void TakeBackMostRecent();
    void ResizeArray(std::size_t length);
    [[nodiscard]] bool InUse(const PoolObject& object) const;

    bool bEmptyPool = true;
};

}  // namespace ZarnPlugin
