/*
 * Shows a mine's moving part and effects for the state passed to OnSwitchState. BeginPlay has to
 * choose the common or uncommon part first, since PlayShownPart goes by that choice. A finished
 * cycle shows the gold fill and holds it for AutoCollectDelay; while bReadyToClaimAnimInProgress
 * is set, production can't replace that look.
 */
#include "game/board/mine_animation.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/extension_methods.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/loop_tween_animation.h"
#include "game/core/constants.h"

namespace Tolvar {

namespace {

void Show(const engine::Ref<engine::GameObject>& GO, bool bShow) {
    if (GO) GO->SetActive(bShow);
}

}  // namespace

void MineAnimation::BeginPlay(int Index, bool bCommon) {
    bCommonPart = bCommon;
    Show(CommonPartMesh, bCommon);
    Show(UncommonPartMesh, !bCommon);
    if (bCommon) {
        const std::string mesh = ZarnPlugin::ExtensionMethods::GetSafe(CommonMovingPartMeshes, Index);
        // An empty name means there is no usable entry for this index; the sprite already on the
        // renderer is then kept.
        if (mesh.empty())
            engine::Debug::LogError(fmt::format("No moving part look for mine index {0}", Index), &gameObject());
        else if (engine::SpriteRenderer* filter = MineMovingMeshFilter.Get())
            filter->sprite = mesh;
    } else if (ProductionVFX) {
        engine::Destroy(ProductionVFX.Get());
    }
}

void MineAnimation::OnSwitchState(EBuildingState CurrentStateToSet, EBuildingState) {
    CurrentState = CurrentStateToSet;
    switch (CurrentState) {
        case EBuildingState::PRODUCTION:
            gameObject().SetActive(true);
            ProductionAnimation();
            break;
        case EBuildingState::READY_TO_CLAIM:
            gameObject().SetActive(true);
            ReadyToClaimAnimation();
            break;
        case EBuildingState::UNLOCKED:
            // Dropping the flag lets a production that follows begin its look at once instead of
            // waiting out a hold still pending.
            bReadyToClaimAnimInProgress = false;
            gameObject().SetActive(false);
            break;
        default: gameObject().SetActive(false); break;
    }
}

void MineAnimation::PlayShownPart(bool bPlay) {
    const auto apply = [bPlay](const engine::Ref<LoopTweenAnimation>& animation) {
        if (!animation) return;
        if (bPlay) animation->DOPlay();
        else animation->DOPause();
    };
    if (bCommonPart) apply(CommonAnimation);
    else
        for (const auto& animation : UncommonAnimations) apply(animation);
}

void MineAnimation::ReadyToClaimAnimation() {
    bReadyToClaimAnimInProgress = true;
    Show(GoldFillGO, true);
    PlayShownPart(false);
    Show(VFX, false);
    // An automated mine is back in production by now: its full look stays a moment first.
    Invoke<&MineAnimation::ReadyToClaimAnimationEnd>(AutoCollectDelay);
}

void MineAnimation::ReadyToClaimAnimationEnd() {
    bReadyToClaimAnimInProgress = false;
    // If production resumed during the hold, its call to ProductionAnimation returned early, so it
    // is made up for here. If the mine is still waiting, nothing changes, and the next switch to
    // PRODUCTION plays at once.
    if (CurrentState == EBuildingState::PRODUCTION) ProductionAnimation();
}

void MineAnimation::ProductionAnimation() {
    if (bReadyToClaimAnimInProgress) return;
    PlayShownPart(true);
    // The collect effect is placed where the gold fill stands, so without a GoldFillGO none is
    // taken from the pool.
    if (const engine::GameObject* gold = GoldFillGO.Get())
        ZarnPlugin::TheObjectPool::Get(Constants::VFX::MineCollect, gold->transform().position(),
                                       engine::Quaternion::identity(), true);
    Show(GoldFillGO, false);
    Show(VFX, true);
}

}  // namespace Tolvar
