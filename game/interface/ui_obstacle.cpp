/*
 * Links an obstacle's widget with the obstacle that owns it. Awake finds the owner and sets this
 * widget as its UI; BeginPlay writes the level into the label, searching again if the first search
 * failed.
 */
#include "game/interface/ui_obstacle.h"

#include <string>

#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/board/obstacle.h"
#include "game/interface/widget_lookup.h"

namespace Tolvar {

void UIObstacle::FindMyObstacleComponent() {
    if (MyObstacle) return;
    MyObstacle = FindWidgetOwner<Obstacle>(gameObject());
    if (!MyObstacle) engine::Debug::LogError("Unable to find Obstacle component!", this);
}

void UIObstacle::Awake() {
    FindMyObstacleComponent();
    if (Obstacle* obstacle = MyObstacle.Get()) obstacle->UI = this;
}

void UIObstacle::BeginPlay() {
    FindMyObstacleComponent();
    const Obstacle* obstacle = MyObstacle.Get();
    if (obstacle && LvlLabel) LvlLabel->text = std::to_string(obstacle->Lvl);
}

}  // namespace Tolvar
