#pragma once
// UIObstacle: the world-space widget of an obstacle (and the obstacle panel of a covered
// building): the obstacle's level, and the progress of its clearing beside it.

#include "engine/core/object.h"
#include "game/board/obstacle_widget.h"

namespace engine {
class Text;
}

namespace Tolvar {

class Obstacle;
class UIProcessProgress;

class UIObstacle : public IObstacleWidget {
public:
    engine::Ref<engine::Text> LvlLabel;
    engine::Ref<UIProcessProgress> UIProgress;
    engine::Ref<Obstacle> MyObstacle;

    void Awake() override;
    void BeginPlay() override;
    void FindMyObstacleComponent();
};

}  // namespace Tolvar
