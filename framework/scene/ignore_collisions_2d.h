#pragma once
// IgnoreCollisions2D: a set of 2D colliders that never collide with one another.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Collider2D;
}

namespace ZarnPlugin {

class IgnoreCollisions2D : public engine::Component {
public:
    std::vector<engine::Ref<engine::Collider2D>> IgnoreUs;

    void Awake() override;
};

}  // namespace ZarnPlugin
