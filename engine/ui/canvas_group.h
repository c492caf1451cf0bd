#pragma once
// CanvasGroup: fades and locks a whole branch of the interface. Nested groups multiply their
// alpha and AND their flags, up to and including a group that ignores its parents.

#include <cstdint>

#include "engine/core/component.h"

namespace engine {

class GameObject;

// A flag of a canvas group: every change of one is counted, so that what a group decides (a
// control being interactable) is worked out again only when some group changed.
class GroupFlag {
public:
    GroupFlag(bool on) : value(on) {}  // NOLINT: reads and writes as a bool
    GroupFlag(const GroupFlag&) = default;
    GroupFlag& operator=(bool on);
    GroupFlag& operator=(const GroupFlag& other) { return *this = static_cast<bool>(other); }
    operator bool() const noexcept { return value; }  // NOLINT

private:
    bool value;
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    GroupFlag interactable = true;
    GroupFlag blocksRaycasts = true;
    GroupFlag ignoreParentGroups = false;

    CanvasGroup();

    // Changes so far of any group's flags, or of which groups there are and are enabled.
    [[nodiscard]] static std::uint64_t FlagChanges() noexcept;

    // What the enabled groups on the object and above it say.
    [[nodiscard]] static float GetAlpha(const GameObject& object);
    [[nodiscard]] static bool AllowsInteraction(const GameObject& object);
    [[nodiscard]] static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace engine
