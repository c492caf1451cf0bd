#pragma once
// What an obstacle asks of its world-space widget. The widget (UIObstacle) registers itself as
// the obstacle's UI when it is created; the obstacle starts it at its own begin-play.

#include "engine/core/component.h"

namespace Tolvar {

class IObstacleWidget : public engine::Component {
public:
    virtual void BeginPlay() = 0;
};

}  // namespace Tolvar
