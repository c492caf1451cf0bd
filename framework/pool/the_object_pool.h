#pragma once
// TheObjectPool: the level's tagged pools of pre-made objects. Board objects, units, markers
// and short-lived effects are taken by tag and given back instead of made and destroyed.
// Built once when the manager registers; every level load builds its pools afresh.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/a_manager.h"
#include "framework/pool/go_pool.h"

namespace engine {
class Camera;
struct Material;
}

namespace ZarnPlugin {

class PoolObject;

class TheObjectPool final : public AManager<TheObjectPool> {
public:
    engine::Ref<engine::Camera> Cam;
    std::vector<Pool> Pools;  // authored
    std::unordered_map<std::string, GOPool> PoolDict;
    std::vector<engine::Ref<engine::GameObject>> SceneObjects;  // authored
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> SceneObjDic;
    std::vector<std::shared_ptr<engine::Material>> Materials;  // authored, read by index

    // Each of these does nothing (null, false) when the level has no pool manager.
    static engine::GameObject* Get(const std::string& tag, bool bSetPosition = false);
    static engine::GameObject* Get(const std::string& tag, engine::Vector3 position, engine::Quaternion rotation,
                                   bool bSetPosition);
    [[nodiscard]] static bool Has(const std::string& tag);
    // Get at the position, but only when the position is on screen.
    static engine::GameObject* PlayVFX(const std::string& tag, engine::Vector3 position, engine::Quaternion rotation);
    static void PutBack(PoolObject* object);
    // Switches an object in use on or off without giving it back.
    static void SetActive(const std::string& tag, PoolObject* object, bool on);
    [[nodiscard]] static engine::GameObject* GetSceneObject(const std::string& name);
    // Null outside the list.
    [[nodiscard]] static std::shared_ptr<engine::Material> GetMaterial(int index);
    [[nodiscard]] static engine::Transform* GetTransform();

    void InitSinglePool(const Pool& row);
    // A row for the template (tagged with its name) unless one has that tag; makes no objects.
    void Add(const engine::Prefab& prefab, int amount, ResizePolicy resize);
    // A live pool for the template at once; the table is left as it is.
    void RuntimeAdd(const engine::Prefab& prefab, int amount, ResizePolicy resize);

protected:
    void Init() override;

private:
    GOPool* FindPool(const std::string& tag);
};

}  // namespace ZarnPlugin
