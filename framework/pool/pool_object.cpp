#include "framework/pool/pool_object.h"

#include <fmt/format.h>

#include "engine/time/time.h"
#include "framework/pool/pool_extension_methods.h"

namespace ZarnPlugin {

void PoolObject::Init(std::string tag, int id) {
    PoolTag = std::move(tag);
    PoolID = id;
}

std::string PoolObject::ToString() const {
    return fmt::format("{0} {1} Time: {2}", PoolTag, PoolID, ActivationTime);
}

void PoolObject::OnEnable() { ActivationTime = engine::Time::timeSinceLevelLoad(); }

void PoolObject::Update() {
    if (Lifetime <= 0) return;
    Timer += engine::Time::deltaTime();
    if (Timer >= Lifetime) {
        PoolExtensionMethods::PoolDestroy(&gameObject());
        Timer = 0;
    }
}

}  // namespace ZarnPlugin
