#pragma once
// LevelGate: opened by clearing its covering obstacle; its next button leads to the level's
// completion pop-up. Its figure moves out of the cage when it opens.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/board/building.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Tolvar {

class GridObject;

class LevelGate : public Building {
public:
    engine::Ref<engine::Animator> Anim;  // integer parameter "State": 0 locked, 1 open
    engine::Vector3 LockedDragonPos;
    engine::Vector3 UnlockedDragonPos;
    float DoMoveTime = 2;
    engine::Ref<engine::GameObject> CageMesh;
    engine::Ref<engine::GameObject> CageMeshUnlocked;
    // Footprints the map loader places on the gate's row, each at its own column.
    std::vector<engine::Ref<GridObject>> ObstacledGridObjects;

    [[nodiscard]] EType Type() const override { return EType::LEVEL_GATE; }
    void BeginPlay() override;
    bool SwitchState(EState NewState) override;

    void OnNextClick();

private:
    void OnGAtesUnlocked();
};

}  // namespace Tolvar
