#pragma once
// CanvasGroup: fades and locks a whole branch of the interface. Nested groups multiply their
// alpha and AND their flags, up to and including a group that ignores its parents.

#include "engine/core/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups on the object and above it say.
    [[nodiscard]] static float GetAlpha(const GameObject& object);
    [[nodiscard]] static bool AllowsInteraction(const GameObject& object);
    [[nodiscard]] static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace engine
