/*
 * Visits each pair of list entries once, so three colliders give three calls and no entry meets
 * itself.
 */
#include "framework/scene/ignore_collisions_2d.h"

#include "engine/physics/physics2d.h"

namespace ZarnPlugin {

void IgnoreCollisions2D::Awake() {
    for (std::size_t i = 0; i < IgnoreUs.size(); ++i)
        for (std::size_t j = i + 1; j < IgnoreUs.size(); ++j)
            engine::Physics2D::IgnoreCollision(IgnoreUs[i].Get(), IgnoreUs[j].Get());
}

}  // namespace ZarnPlugin
