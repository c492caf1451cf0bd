/*
 * Keeps one process-wide set of collider pairs excluded from each other, stored in address order
 * so either argument order finds the same entry.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <set>
#include <utility>

namespace engine {

namespace {
using Pair = std::pair<const Collider2D*, const Collider2D*>;

std::set<Pair>& Ignored() {
    static std::set<Pair> pairs;
    return pairs;
}

Pair Ordered(const Collider2D* a, const Collider2D* b) { return a < b ? Pair{a, b} : Pair{b, a}; }
}  // namespace

// Purges every pair naming this collider; otherwise a later one allocated at the same address
// would inherit its exclusions.
Collider2D::~Collider2D() {
    std::erase_if(Ignored(), [this](const Pair& p) { return p.first == this || p.second == this; });
}

void Physics2D::IgnoreCollision(const Collider2D* a, const Collider2D* b, bool ignore) {
    if (!IsAlive(a) || !IsAlive(b)) return;
    if (ignore) Ignored().insert(Ordered(a, b));
    else Ignored().erase(Ordered(a, b));
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    return Ignored().contains(Ordered(a, b));
}

}  // namespace engine
