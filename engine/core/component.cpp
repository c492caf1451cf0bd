/*
 * Gives a component access to its object's state and passes changes of its switches on to World,
 * ignoring requests that change nothing.
 */
#include "engine/core/component.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }

bool Component::isActiveAndEnabled() const { return enabledFlag && !IsDestroyed() && owner->activeInHierarchy(); }

void Component::SetWantsUpdate(bool on) {
    if (wantsUpdate == on) return;
    wantsUpdate = on;
    if (on) World::JoinUpdates(*this);
    else World::LeaveUpdates(*this);
}

void Component::SetEnabled(bool on) {
    if (enabledFlag == on) return;
    enabledFlag = on;
    World::StructureChangedAt(owner, this);
    // A component not yet awake, destroyed or under an inactive object only has its flag changed;
    // no enable or disable call is due now.
    if (!awoken || IsDestroyed() || !owner->activeInHierarchy()) return;
    if (on) World::EnableComponent(*this);
    else World::DisableComponent(*this);
}

}  // namespace engine
