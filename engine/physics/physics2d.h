#pragma once
// Collider2D and Physics2D: the 2D collision pairs scene code may exclude from each other. The
// board has no 2D physics of its own; the exclusions are kept for whoever asks.

#include "engine/core/component.h"

namespace engine {

class Collider2D : public Component {
public:
    ~Collider2D() override;
};

class Physics2D {
public:
    // Both colliders must be alive; the pair is kept until either goes.
    static void IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
};

}  // namespace engine
