#pragma once
// UIBuilding: the world-space widget over a building: the progress of its process, the profit
// of one cycle and the level-up button, shown while the building produces. Its kinds add their
// own buttons and the obstacle panel shown while the building is covered.

#include <optional>

#include "engine/connection.h"
#include "engine/core/object.h"
#include "game/board/building_widget.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Tolvar {

class Building;
class UIBuildingUPButton;
class UIObstacle;
class UIProcessProgress;

class UIBuilding : public virtual IBuildingWidget {
public:
    engine::Ref<Building> MyBuilding;
    engine::Ref<UIProcessProgress> Progress;
    engine::Ref<UIBuildingUPButton> UpButton;
    engine::Ref<engine::Text> CurrentProfit;  // inside a parent panel

    void Awake() override;
    void OnDestroy() override;
    void BeginPlay() override;
    virtual void OnBuildingUpdate();
    [[nodiscard]] std::optional<engine::Vector3> UpButtonWorldPosition() const override;

    void MyBuilding_EventOnBuildingUpdate(Building* B);

protected:
    virtual void OnAwakeInit() {}
    // The obstacle panel of a building that starts covered: a direct child's UIObstacle, the
    // last one when several carry one.
    void FindObstaclePanel(engine::Ref<UIObstacle>& ObstaclePanel);

private:
    engine::ScopedConnection BuildingEvents;
};

// The forge's widget: the building widget with nothing of its own.
class UIForge final : public UIBuilding {};

void SetShown(engine::GameObject* Object, bool bShown);
void SetShown(engine::Component* OnObject, bool bShown);

}  // namespace Tolvar
