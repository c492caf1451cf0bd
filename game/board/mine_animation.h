#pragma once
// MineAnimation: the moving part of a mine (a common or an uncommon one), its working effects
// and the full look of a mine waiting to be collected. It sits on a child of the mine and is
// shown only while the mine produces or waits.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/board/building_state.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Tolvar {

class LoopTweenAnimation;

class MineAnimation : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> MineMovingMeshFilter;
    std::vector<std::string> CommonMovingPartMeshes;  // one per mine index
    engine::Ref<engine::GameObject> CommonPartMesh;
    engine::Ref<engine::GameObject> UncommonPartMesh;
    engine::Ref<LoopTweenAnimation> CommonAnimation;
    std::vector<engine::Ref<LoopTweenAnimation>> UncommonAnimations;
    engine::Ref<engine::GameObject> GoldFillGO;
    engine::Ref<engine::GameObject> VFX;
    engine::Ref<engine::GameObject> ProductionVFX;
    EBuildingState CurrentState = EBuildingState::NONE;
    bool bReadyToClaimAnimInProgress = false;
    float AutoCollectDelay = 1;
    float MoveTime = 1;
    float HideDelay = 0.5f;
    engine::Vector3 PunchScale{0.1f, 0.1f, 0.1f};
    float PunchScaleDuration = 0.5f;

    void BeginPlay(int Index, bool bCommon);
    void OnSwitchState(EBuildingState CurrentStateToSet, EBuildingState PrevState);

private:
    void ReadyToClaimAnimation();
    void ReadyToClaimAnimationEnd();
    void ProductionAnimation();
    void PlayShownPart(bool bPlay);

    bool bCommonPart = true;
};

}  // namespace Tolvar
