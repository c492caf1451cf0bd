/*
 * Ties each Object to a shared life record that can outlive it, so handles learn of its death.
 */
#include "engine/core/object.h"

namespace engine {

namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : life(std::make_shared<ObjectLife>()), instanceId(nextInstanceId++) { life->object = this; }

Object::~Object() {
    life->alive = false;
    life->freed = true;
    life->object = nullptr;
}

}  // namespace engine
