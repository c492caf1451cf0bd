#pragma once
// What a building asks of its world-space widget. The widgets themselves (UIBuilding and its
// kinds) derive from these; a building finds the first IBuildingWidget among its children and
// casts it to its own kind's widget where it needs more. The kinds share the base virtually, so
// a widget can be both the common building widget and its kind's.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Tolvar {

class IBuildingWidget : public engine::Component {
public:
    // Binds the widget to the building above it.
    virtual void BeginPlay() = 0;
    // Where a level-up reward appears: the level-up button's world position, when there is one.
    [[nodiscard]] virtual std::optional<engine::Vector3> UpButtonWorldPosition() const { return std::nullopt; }
};

class IMineWidget : public virtual IBuildingWidget {
public:
    virtual void OnMineUnlocked() = 0;
    virtual void RefreshUI() = 0;
    // The mine stands on the right half of the map: its widget mirrors too.
    virtual void RevertMineUI() = 0;
};

class IGatewayWidget : public virtual IBuildingWidget {
public:
    virtual void OnGatesUnlocked() = 0;
};

class ILevelGateWidget : public virtual IBuildingWidget {
public:
    virtual void OnGatesUnlocked() = 0;
};

}  // namespace Tolvar
