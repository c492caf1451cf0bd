/*
 * Carries a gateway through two steps: leaving LOCKED clears what covers it and tells the widget,
 * and passing it opens the way up. OnNextClick first asks whether the mines are active, and a
 * refusal changes nothing. Otherwise PassTheGateway switches the state, shrinks the footprint,
 * updates the row limit and moves the forges, in that order, and the reward is paid last. Grid,
 * panel and item effects go through the building hooks, and a missing hook skips its step.
 */
#include "game/board/gateway.h"

#include <climits>
#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "framework/items/item.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/building_controller.h"
#include "game/board/building_widget.h"
#include "game/board/forge.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle_type.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/obstacles_so.h"

namespace Tolvar {

namespace {

// Every cell of the footprint is valid and empty or held by one of the two.
bool FootprintFreeFor(const Grid& grid, engine::Vector2Int Anchor, engine::Vector2Int Size, const GridObject* A,
                      const GridObject* B) {
    // The counters are 64-bit so that an anchor near INT_MAX plus the size cannot overflow, and
    // the narrowing below runs only after the range check. A size of zero or less on either axis
    // visits no cell and gives true.
    for (std::int64_t x = Anchor.x; x < std::int64_t{Anchor.x} + Size.x; ++x) {
        for (std::int64_t y = Anchor.y; y < std::int64_t{Anchor.y} + Size.y; ++y) {
            if (x > INT_MAX || y > INT_MAX) return false;
            const engine::Vector2Int cell{static_cast<int>(x), static_cast<int>(y)};
            if (!grid.IsValidGridPos(cell)) return false;
            const GridObject* holder = grid.GetGridObject(cell);
            if (holder && holder != A && holder != B) return false;
        }
    }
    return true;
}

}  // namespace

void Gateway::BeginPlay() {
    Building::BeginPlay();
    // A gateway that starts out already unlocked makes no switch out of LOCKED, so the unlock
    // steps run here.
    if (CurrentState != EState::LOCKED) OnGAtesUnlocked();
}

bool Gateway::SwitchState(EState NewState) {
    const bool bSwitched = Building::SwitchState(NewState);
    // Passing a gateway that was unlocked earlier does not come from LOCKED, so it plays no second
    // effect.
    if (bSwitched && PrevState == EState::LOCKED) OnGAtesUnlocked();
    return bSwitched;
}

void Gateway::OnGAtesUnlocked() {
    if (engine::GameObject* cage = CageMesh.Get()) {
        ZarnPlugin::TheObjectPool::Get(Constants::VFX::LevelGateUnlock, cage->transform().position(),
                                       engine::Quaternion::identity(), true);
        // The cage stays up after unlocking and goes only once the gateway is passed.
        cage->SetActive(CurrentState != EState::READY_TO_CLAIM);
    }
    RemoveCoveringObstacle();
    if (!UI) return;
    if (auto* widget = dynamic_cast<IGatewayWidget*>(UI.Get())) widget->OnGatesUnlocked();
    else engine::Debug::LogError("Unable to Cast UI to UIGateway!", &gameObject());
}

ZarnPlugin::Item Gateway::GetPassReward() const {
    if (!Configs::Exist() || !Configs::I().Obstacles || !Data) return {};
    return Configs::I().Obstacles->GetItemProfitForClearing(EObstacleType::BOX, Data->LVL, 1.f);
}

void Gateway::OnNextClick() {
    const FBuildingHooks* hooks = GetHooks();
    // The hook's answer wins over the controller's, and with neither the mines count as active.
    bool bMinesActive = true;
    if (hooks && hooks->AreAllMinesActivated) bMinesActive = hooks->AreAllMinesActivated(this);
    else if (const BuildingController* controller = BController.Get()) bMinesActive = controller->AreAllMinesActivated(this);
    if (!bMinesActive) {
        if (hooks && hooks->ShowActivateAllMinesPanel) hooks->ShowActivateAllMinesPanel();
        return;
    }
    PassTheGateway();
    const ZarnPlugin::Item reward = GetPassReward();
    // GetPassReward gives an empty item when the configuration or the data is missing, so an empty
    // UID means there is nothing to pay.
    if (!reward.UID.empty() && hooks && hooks->ItemDelta) hooks->ItemDelta(reward);
}

void Gateway::OnInfoClick() {
    const ZarnPlugin::Item reward = GetPassReward();
    if (reward.Type != Constants::ResUIDs::BOX) return;
    if (const FBuildingHooks* hooks = GetHooks(); hooks && hooks->ShowBoxInfoPanel)
        hooks->ShowBoxInfoPanel(reward.UID, "SID_OPEN_GATEWAY_INFO");
}

void Gateway::PassTheGateway() {
    if (CageMesh) CageMesh->SetActive(false);
    SwitchState(EState::READY_TO_CLAIM);
    const FBuildingHooks* hooks = GetHooks();
    GridObject* footprint = GetComponent<GridObject>();
    const bool bCanEdit = hooks && hooks->RemoveObjFromGrid && hooks->PlaceObjOnGrid;
    if (footprint && bCanEdit) {
        const engine::Vector2Int anchor = footprint->CurrentGridPos;
        // Removal comes before the shrink because the grid clears cells by the recorded
        // SizeInCells: a footprint three rows high at row 10, cut to one row first, would leave
        // rows 11 and 12 held.
        hooks->RemoveObjFromGrid(*footprint);
        footprint->SizeInCells.y = 1;
        hooks->PlaceObjOnGrid(*footprint, anchor);
    }
    // The rows open before the forge moves: its new cells lie above this gateway's row.
    if (hooks && hooks->UpdateYLimit) hooks->UpdateYLimit();
    if (footprint && bCanEdit) MoveForgesToMyRow(footprint->CurrentGridPos.y);
}

// Both grid hooks are called here without a check, so the caller must have confirmed them, as
// PassTheGateway does with bCanEdit.
void Gateway::MoveForgesToMyRow(int Row) {
    const BuildingController* controller = BController.Get();
    const FBuildingHooks* hooks = GetHooks();
    if (!controller || !controller->AllBuildings || !hooks) return;
    const Grid* grid = hooks->Grid2D ? hooks->Grid2D() : nullptr;
    const GridObject* mine = GetComponent<GridObject>();
    // A copy, so the loop stays valid even if a hook changes the controller's list.
    const std::vector<engine::Ref<Building>> buildings = *controller->AllBuildings;
    for (const auto& B : buildings) {
        if (!B || !dynamic_cast<Forge*>(B.Get())) continue;
        GridObject* forge = B->GetComponent<GridObject>();
        if (!forge) continue;
        const engine::Vector2Int from = forge->CurrentGridPos;
        const engine::Vector2Int to{from.x, Row};
        // The forge may cover this gateway's cells and its own, never another object's.
        if (grid && !FootprintFreeFor(*grid, to, forge->SizeInCells, forge, mine)) {
            engine::Debug::LogError(fmt::format("Unable to move the forge to row {0}: its cells there are taken", Row),
                                    &B->gameObject());
            continue;
        }
        hooks->RemoveObjFromGrid(*forge);
        if (!hooks->PlaceObjOnGrid(*forge, to)) hooks->PlaceObjOnGrid(*forge, from);  // never left off the grid
    }
}

}  // namespace Tolvar
