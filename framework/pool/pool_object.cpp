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

// Most pooled things live until they are given back: only those with a lifetime count frames.
void PoolObject::OnEnable() {
    ActivationTime = engine::Time::timeSinceLevelLoad();
    SetWantsUpdate(Lifetime > 0);
}

void PoolObject::SetLifetime(float seconds) {
    Lifetime = seconds;
    SetWantsUpdate(Lifetime > 0);
}

void PoolObject::Update() {
    if (Lifetime <= 0) {
        SetWantsUpdate(false);
        return;
    }
    Timer += engine::Time::deltaTime();
    if (Timer >= Lifetime) {
        PoolExtensionMethods::PoolDestroy(&gameObject());
        Timer = 0;
    }
}

}  // namespace ZarnPlugin
