/*
 * Takes a mine through locked, unlocked, producing and waiting to be collected, keeping its mesh,
 * light, widget and animation in step. BeginPlay sets up whichever state the mine starts in; later
 * changes arrive through OnStateSwitched. Activation hands out the unlock reward and starts
 * mining, a finished generator cycle moves the mine to READY_TO_CLAIM, and collecting pays that
 * cycle. With bAutomated set, the end of a cycle leads straight into collecting without a tap.
 */
#include "game/board/mine.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/extension_methods.h"
#include "framework/items/item.h"
#include "game/board/big_num_generator.h"
#include "game/board/building_controller.h"
#include "game/board/building_widget.h"
#include "game/board/grid_object.h"
#include "game/board/mine_animation.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/mine_unlock_reward_so.h"

namespace Tolvar {

namespace {

// Index + Delta, or -1 (no entry) when that leaves the integers.
int OffsetIndex(int Index, int Delta) {
    // Added in 64 bits so the sum itself can't overflow: the largest int plus 5 gives -1, just as
    // 0 with a Delta of -1 does. ShowOpenMesh then logs that index and keeps the current look.
    const std::int64_t sum = std::int64_t{Index} + Delta;
    return sum < 0 || sum > std::numeric_limits<int>::max() ? -1 : static_cast<int>(sum);
}

}  // namespace

// The rarity is the text before the first comma, or the whole string when there is no comma, so
// "COMMON,3" and "COMMON" both match. The comparison is exact and case-sensitive, and a mine
// without requirements counts as not common.
bool Mine::IsCommon() const {
    if (CardRequirements.empty()) return false;
    const std::string_view rarity = std::string_view(CardRequirements).substr(0, CardRequirements.find(','));
    return rarity == "COMMON";
}

// Building 1 gets look 0 when common and look 6 otherwise.
int Mine::GetMeshIndex() const { return OffsetIndex(BuildingIndex, IsCommon() ? -1 : 5); }

void Mine::ShowMesh(const std::string& Mesh) {
    if (engine::SpriteRenderer* filter = MineBaseMeshF.Get()) filter->sprite = Mesh;
}

void Mine::ShowOpenMesh(int Index) {
    const std::string mesh = ZarnPlugin::ExtensionMethods::GetSafe(MineOpenMeshes, Index);
    if (mesh.empty()) {
        engine::Debug::LogError(fmt::format("No opened mine look at {0} for mine {1}", Index, BuildingIndex),
                                &gameObject());
        return;
    }
    ShowMesh(mesh);
}

// Must run once per mine, as BeginPlay does: the scale is set outright, but the offset is added to
// the current position, so a second call would move the visual again. A footprint starting at
// column 3 stays as authored, one at column 4 is mirrored.
void Mine::MirrorOnTheRightHalf() {
    const GridObject* footprint = GetComponent<GridObject>();
    if (!footprint || footprint->CurrentGridPos.x < FirstMirroredColumn) return;
    if (engine::Transform* visual = VisualTransform.Get()) {
        visual->localScale = ReverseScale;
        visual->localPosition = visual->localPosition + ReverseOffset;
    }
    if (!UI) return;
    if (auto* widget = dynamic_cast<IMineWidget*>(UI.Get())) widget->RevertMineUI();
    else engine::Debug::LogError("Unable to CAst UI to UIMine!", &gameObject());
}

void Mine::BeginPlay() {
    Building::BeginPlay();
    ShowOpenMesh(IsCommon() ? 0 : 1);
    MirrorOnTheRightHalf();
    // The animation has to learn which part it shows before any look below reaches its
    // OnSwitchState. Its bCommonPart starts out true, so an uncommon mine resumed in production
    // would otherwise play the common tween.
    if (MineAnimation* animation = MAnim.Get()) animation->BeginPlay(OffsetIndex(BuildingIndex, -1), IsCommon());
    if (CurrentState == EState::LOCKED) {
        SetClosedLook();
        return;
    }
    // A mine that starts out already uncovered still needs the unlock work. InitMeshes comes
    // second because OnMineUnlocked leaves the idle mesh showing, which would otherwise hide the
    // opened look of a producing mine.
    OnMineUnlocked();
    InitMeshes();
}

void Mine::InitMeshes() {
    switch (CurrentState) {
        case EState::LOCKED: SetClosedLook(); break;
        case EState::UNLOCKED: SetIdleLook(); break;
        case EState::PRODUCTION:
        case EState::READY_TO_CLAIM:
            // SetActivatedLook changes only the mesh, unlike the closed and idle looks, which also
            // tell the animation. Here no state switch has done that, so it is told directly.
            if (MineAnimation* animation = MAnim.Get()) animation->OnSwitchState(CurrentState, PrevState);
            SetActivatedLook();
            break;
        default: break;
    }
}

void Mine::SetClosedLook() {
    if (Light) Light->SetActive(false);
    ShowMesh(MineClosedMesh);
    if (MineAnimation* animation = MAnim.Get()) animation->OnSwitchState(CurrentState, PrevState);
}

void Mine::SetIdleLook() {
    if (Light) Light->SetActive(false);
    ShowMesh(MineDestroyedMesh);
    if (MineAnimation* animation = MAnim.Get()) animation->OnSwitchState(CurrentState, PrevState);
}

void Mine::SetActivatedLook() { ShowOpenMesh(GetMeshIndex()); }

void Mine::OnMineUnlocked() {
    if (Light) Light->SetActive(true);
    RemoveCoveringObstacle();
    UpdateLevel(0);  // the process now carries the production amount and cycle
    if (UI) {
        if (auto* widget = dynamic_cast<IMineWidget*>(UI.Get())) widget->OnMineUnlocked();
        else engine::Debug::LogError("Unable to CAst UI to UIMine!", &gameObject());
    }
    ShowMesh(MineDestroyedMesh);
}

void Mine::OnStateSwitched() {
    // The unlock work runs on the way out of NONE or LOCKED, even if the mine skips UNLOCKED.
    // Going from PRODUCTION to READY_TO_CLAIM, for instance, only informs the animation.
    const bool bWasCovered = PrevState == EState::NONE || PrevState == EState::LOCKED;
    if (bWasCovered && CurrentState != EState::LOCKED) OnMineUnlocked();
    if (MineAnimation* animation = MAnim.Get()) animation->OnSwitchState(CurrentState, PrevState);
}

const std::vector<ZarnPlugin::Item>* Mine::GetUnlockReward() const {
    if (!Configs::Exist() || !Configs::I().MineUnlockRewards || !Data) return nullptr;
    return Configs::I().MineUnlockRewards->Get(Data->UID);
}

// Once StartMining has moved the mine out of UNLOCKED, further clicks are refused, which keeps the
// reward to a single payment. A missing or empty reward is logged but doesn't stop mining from
// starting.
void Mine::OnActivateClick() {
    if (CurrentState != EState::UNLOCKED) {
        engine::Debug::LogError(
            fmt::format("Activation is forbidden! Wrong CurrentState: {0}", GetStateName(CurrentState)), &gameObject());
        return;
    }
    const std::vector<ZarnPlugin::Item>* reward = GetUnlockReward();
    if (!reward || reward->empty()) {
        engine::Debug::LogError("Reward for activating mine is null!!!  Mine UID: " + (Data ? Data->UID : std::string()),
                                &gameObject());
    } else if (const FBuildingHooks* hooks = GetHooks(); hooks && hooks->ItemDelta) {
        // The loop walks its own copy, so a hook that led to a change in the configured list could
        // not invalidate the iteration.
        const std::vector<ZarnPlugin::Item> items = *reward;
        for (const ZarnPlugin::Item& item : items) hooks->ItemDelta(item);
    }
    StartMining();
    // The switch has told the animation already; only the look is left.
    SetActivatedLook();
}

void Mine::StartMining() {
    if (!SwitchState(EState::PRODUCTION)) engine::Debug::LogError("Unable to start Mining!", &gameObject());
}

// Replaces the NonUnit handler without calling it, so EventOnProcessFinished is not raised here.
// The state is switched first because OnCollectClick refuses anything but READY_TO_CLAIM.
void Mine::BNGen_EventOnBigNumGenerated(BigNumGenerator*, std::shared_ptr<ZarnPlugin::BigNum>) {
    // Nothing is credited yet: the cycle waits to be collected, its process still counted running.
    SwitchState(EState::READY_TO_CLAIM);
    if (bAutomated) OnCollectClick();
}

void Mine::OnCollectClick() {
    if (CurrentState != EState::READY_TO_CLAIM) {
        engine::Debug::LogError(
            fmt::format("Collect is forbidden! Wrong CurrentState: {0}", GetStateName(CurrentState)), &gameObject());
        return;
    }
    // The amount as it stands now, so a level-up made while waiting pays at the new level.
    BigNumGenerator* generator = BNGen.Get();
    CompleteProduction(generator, generator ? generator->CurrentGenerationValue : nullptr);
    if (!bAutomated) StartMining();
}

void Mine::OnAutoCollectClick() {
    if (CurrentState == EState::LOCKED) return;
    if (const FBuildingHooks* hooks = GetHooks(); hooks && hooks->OpenUpgradeMinePanel) hooks->OpenUpgradeMinePanel(*this);
}

void Mine::OnAutomateSuccessful() {
    bAutomated = true;
    // A cycle already waiting finished before bAutomated was set, so its completion handler left
    // it for a tap. It is collected here or it would go on waiting.
    if (CurrentState == EState::READY_TO_CLAIM) OnCollectClick();
    if (!UI) return;
    if (auto* widget = dynamic_cast<IMineWidget*>(UI.Get())) widget->RefreshUI();
    else engine::Debug::LogError("Unable to Cast UI to UIMine!", &gameObject());
}

// Opens the panel for the first BOX item in the reward and ignores later ones; a reward without a
// box opens nothing.
void Mine::OnInfoClick() {
    const std::vector<ZarnPlugin::Item>* reward = GetUnlockReward();
    if (!reward) return;
    for (const ZarnPlugin::Item& item : *reward) {
        if (item.Type != Constants::ResUIDs::BOX) continue;
        if (const FBuildingHooks* hooks = GetHooks(); hooks && hooks->ShowBoxInfoPanel)
            hooks->ShowBoxInfoPanel(item.UID, "SID_OPEN_MINE_INFO");
        return;
    }
}

}  // namespace Tolvar
