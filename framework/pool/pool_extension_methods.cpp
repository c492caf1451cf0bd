/*
 * Lets callers treat an object alike whether it is pooled or not: a PoolObject component sends the
 * call to TheObjectPool, its absence to the plain engine call. A dead object stops at the first
 * check, with an error in PoolDestroy and PoolSetActive but silently in ADestroy.
 */
#include "framework/pool/pool_extension_methods.h"

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/log.h"
#include "framework/pool/pool_object.h"
#include "framework/pool/the_object_pool.h"

namespace ZarnPlugin {

void PoolExtensionMethods::PoolDestroy(engine::GameObject* GO) {
    if (!engine::IsAlive(GO)) {
        // A destroyed object reads as null, so that is all there is to name.
        engine::Debug::LogError(fmt::format("[ERROR] Custom Destroy on Destroed Game Object {0}", "null"));
        return;
    }
    // There is no fallback to destroying: if the pool manager or the tag's pool is not found,
    // PutBack logs it and leaves the object as it is.
    if (auto* object = GO->GetComponent<PoolObject>()) TheObjectPool::PutBack(object);
    else engine::Destroy(GO);
}

engine::GameObject* PoolExtensionMethods::PoolInstantiate(engine::GameObject* /*GO*/, const std::string& tag,
                                                          engine::Vector3 position, engine::Quaternion rotation) {
    return TheObjectPool::Get(tag, position, rotation, true);
}

void PoolExtensionMethods::PoolSetActive(engine::GameObject* GO, bool on) {
    if (!engine::IsAlive(GO)) {
        engine::Debug::LogError("[ERROR] Custom Destroy on Destroed Game Object");
        return;
    }
    if (auto* object = GO->GetComponent<PoolObject>()) TheObjectPool::SetActive(object->PoolTag, object, on);
    else GO->SetActive(on);
}

void PoolExtensionMethods::ADestroy(engine::GameObject* GO) {
    if (!engine::IsAlive(GO)) return;
    engine::Assets::ReleaseInstance(GO);
    engine::Destroy(GO);
}

}  // namespace ZarnPlugin
