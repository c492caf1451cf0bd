#pragma once
// The one call the game uses to hand an object back (PoolDestroy), and its neighbours for
// objects that came from the asset loader or may or may not be pooled.

#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace ZarnPlugin {

class PoolExtensionMethods {
public:
    // Pooled: back to its pool. Not pooled: destroyed.
    static void PoolDestroy(engine::GameObject* GO);
    // Ignores its object: Get(tag, position, rotation, true).
    static engine::GameObject* PoolInstantiate(engine::GameObject* GO, const std::string& tag,
                                               engine::Vector3 position, engine::Quaternion rotation);
    static void PoolSetActive(engine::GameObject* GO, bool on);
    // Released as a loader instance, then destroyed.
    static void ADestroy(engine::GameObject* GO);
};

}  // namespace ZarnPlugin
