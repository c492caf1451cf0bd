/*
 * Serves the level's pools by tag. Init indexes the scene objects, builds a GOPool for each usable
 * row and looks up the main camera; the static calls then reach the one instance through I(),
 * after Exist() has confirmed it. Get and PutBack only find the pool and leave queue and slots to
 * GOPool, while PlayVFX puts a screen test in front of Get.
 */
#include "framework/pool/the_object_pool.h"

#include <fmt/format.h>

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/render/material.h"
#include "framework/pool/pool_object.h"

namespace ZarnPlugin {

namespace {

// Looking at a template means building it; hold its life-cycle calls back and keep it off,
// so the look costs no Awake, no OnEnable and no OnDestroy.
bool TemplateHasPoolObject(const engine::Prefab& prefab) {
    // A null template counts as lacking the component, so its row is refused.
    if (!prefab) return false;
    engine::GameObject* probe = nullptr;
    {
        engine::BuildScope scope;
        probe = engine::Assets::Instantiate(prefab);
        // Switched off inside the braces, before the scope that holds the life-cycle calls back
        // ends.
        if (probe) probe->SetActive(false);
    }
    const bool has = probe && probe->GetComponent<PoolObject>();
    engine::DestroyImmediate(probe);
    return has;
}

}  // namespace

void TheObjectPool::Init() {
    if (!SceneObjects.empty()) {
        SceneObjDic.clear();
        for (const auto& object : SceneObjects)
            if (object) SceneObjDic.try_emplace(object->name, object);  // the first of a name stays
    }
    // Rows put in by Add before this point get their pools here too. Table order matters, because
    // the first row of a tag is kept.
    for (const Pool& row : Pools) InitSinglePool(row);
    // Without a camera the pools still work, but PlayVFX returns null for every effect.
    Cam = engine::Camera::main();
    if (!Cam) engine::Debug::LogError("Unable to find main Camera on the scene!", &gameObject());
}

// One unmarked template refuses the whole row, since GOPool tracks its objects by their
// PoolObject. A row without templates is refused as well.
void TheObjectPool::InitSinglePool(const Pool& row) {
    bool templatesOk = !row.Prefabs.empty();
    // The && stops at the first failure, so no further templates are built just to be looked at.
    for (const auto& prefab : row.Prefabs) templatesOk = templatesOk && TemplateHasPoolObject(prefab);
    if (!templatesOk) {
        engine::Debug::LogError(fmt::format("[ERROR] Missing PoolObject component! {0}", row.Tag), &gameObject());
        return;
    }
    if (PoolDict.contains(row.Tag)) return;  // the first row of a tag wins
    // Built in place under this manager's transform. A row whose Size is not positive still gets
    // an entry: Has is then true, yet Get returns null.
    PoolDict.try_emplace(row.Tag, row, transform());
}

// The pointer outlasts later RuntimeAdd calls, as inserting into an unordered_map does not move
// its elements.
GOPool* TheObjectPool::FindPool(const std::string& tag) {
    const auto it = PoolDict.find(tag);
    if (it == PoolDict.end()) {
        engine::Debug::LogError(fmt::format("{0} [ERROR] Unable to Find Pool with TAG: {1}", gameObject().name, tag),
                                &gameObject());
        return nullptr;
    }
    return &it->second;
}

engine::GameObject* TheObjectPool::Get(const std::string& tag, bool bSetPosition) {
    // The origin and identity are mere fillers unless bSetPosition is true; otherwise the object
    // keeps the placement it had.
    return Get(tag, engine::Vector3::zero(), engine::Quaternion::identity(), bSetPosition);
}

engine::GameObject* TheObjectPool::Get(const std::string& tag, engine::Vector3 position, engine::Quaternion rotation,
                                       bool bSetPosition) {
    // Null can also mean an unknown tag, which FindPool logs, or a pool with nothing left to give.
    if (!Exist() || tag.empty()) return nullptr;
    GOPool* pool = I().FindPool(tag);
    return pool ? pool->Get(position, rotation, bSetPosition) : nullptr;
}

// Tells whether a pool is registered, not whether it has a free object.
bool TheObjectPool::Has(const std::string& tag) {
    return Exist() && !tag.empty() && I().PoolDict.contains(tag);
}

engine::GameObject* TheObjectPool::PlayVFX(const std::string& tag, engine::Vector3 position,
                                           engine::Quaternion rotation) {
    if (!Exist() || !I().Cam) return nullptr;
    const engine::Vector3 p = I().Cam->WorldToScreenPoint(position);
    // The edges are excluded: on a screen 1920 wide, x must lie strictly between 0 and 1920.
    // Testing before Get means an off-screen effect takes nothing from its pool.
    const bool onScreen = p.x > 0 && p.x < static_cast<float>(engine::Screen::width()) && p.y > 0 &&
                          p.y < static_cast<float>(engine::Screen::height());
    return onScreen ? Get(tag, position, rotation, true) : nullptr;
}

void TheObjectPool::PutBack(PoolObject* object) {
    if (!Exist()) {
        engine::Debug::LogError("[ERROR] Trying to Put Back object to Pool -> But there is no TheObjectPool exists.");
        return;
    }
    TheObjectPool& self = I();
    if (!engine::IsAlive(object)) {
        engine::Debug::LogError("[ERROR] Trying to return NULL Object to the pool!", &self.gameObject());
        return;
    }
    // The tag stored on the object by Init chooses the pool, so changing PoolTag would send it
    // elsewhere.
    if (GOPool* pool = self.FindPool(object->PoolTag)) pool->SetBack(*object);
}

void TheObjectPool::SetActive(const std::string& tag, PoolObject* object, bool on) {
    if (!Exist() || tag.empty() || !engine::IsAlive(object)) return;
    auto& dict = I().PoolDict;
    // Looks the tag up directly instead of through FindPool, so an unknown one is passed over
    // without an error.
    if (const auto it = dict.find(tag); it != dict.end()) it->second.SetActive(*object, on);
}

engine::GameObject* TheObjectPool::GetSceneObject(const std::string& name) {
    if (!Exist() || name.empty()) return nullptr;
    const auto& dict = I().SceneObjDic;
    const auto it = dict.find(name);
    // A known name still gives null once its object has been destroyed.
    return it == dict.end() ? nullptr : it->second.Get();
}

std::shared_ptr<engine::Material> TheObjectPool::GetMaterial(int index) {
    if (!Exist() || index < 0 || static_cast<std::size_t>(index) >= I().Materials.size()) return nullptr;
    return I().Materials[static_cast<std::size_t>(index)];
}

engine::Transform* TheObjectPool::GetTransform() { return Exist() ? &I().transform() : nullptr; }

// Only Init turns the table into pools, so a row added after it has run gets no pool from this
// call.
void TheObjectPool::Add(const engine::Prefab& prefab, int amount, ResizePolicy resize) {
    const std::string tag = prefab.Name();
    for (const Pool& row : Pools)
        if (row.Tag == tag) return;
    Pools.push_back(Pool{tag, {prefab}, amount, resize});
}

// Goes through the same checks as an authored row. If the tag already has a pool, that one stays
// and amount and resize have no effect.
void TheObjectPool::RuntimeAdd(const engine::Prefab& prefab, int amount, ResizePolicy resize) {
    InitSinglePool(Pool{prefab.Name(), {prefab}, amount, resize});
}

}  // namespace ZarnPlugin
