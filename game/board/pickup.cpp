/*
 * Runs what all pickups share: a tap and a unit's PickMeUp both end in Take, which lets one call
 * per stay through to the virtual OnPickup. The base step plays the sound, and the protected
 * helpers let a derived kind leave the grid, return to the pool and show its effect. OnEnable
 * opens the next stay by clearing bTaken.
 */
#include "game/board/pickup.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/dotween.h"
#include "framework/core/extension_methods.h"
#include "framework/pool/the_object_pool.h"
#include "framework/ui/click_listener.h"
#include "game/board/environment.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle.h"
#include "game/core/constants.h"
#include "game/core/game_mode.h"
#include "game/core/game_mode_parts.h"
#include "game/core/game_state.h"

namespace Tolvar {

void Pickup::Awake() {
    CListener = GetComponent<ZarnPlugin::ClickListener>();
    if (ZarnPlugin::ClickListener* listener = CListener.Get())
        ClickEvents = listener->EventOnClick.Add<&Pickup::CListener_EventOnClick>(this);
}

void Pickup::OnDestroy() {
    ClickEvents.Disconnect();
}

// Out of the pool again: a new stay on the board, to be taken once more.
void Pickup::OnEnable() { bTaken = false; }

void Pickup::CListener_EventOnClick() { Take(); }

void Pickup::PickMeUp() { Take(); }

void Pickup::Take() {
    if (bTaken || !engine::IsAlive(this) || !gameObject().activeInHierarchy()) return;
    // Set before OnPickup, so a call that comes back in while the reward is being granted is
    // turned away.
    bTaken = true;
    OnPickup();
}

void Pickup::OnPickup() {
    if (PlaySoundOnPickup.empty()) return;
    if (auto* audio = engine::FindObjectOfType<IAudio>(true)) audio->PlaySound(PlaySoundOnPickup, -1);
}

Environment* Pickup::LevelEnvironment() {
    if (GameMode::Exist()) return GameMode::I().Env.Get();
    return engine::FindObjectOfType<Environment>();  // a board without its game mode
}

std::shared_ptr<const GameState> Pickup::LevelGameState(const Obstacle& From) {
    // The obstacle holds its state weakly; the locked pointer returned here keeps it alive while
    // the caller reckons with it.
    if (std::shared_ptr<const GameState> own = From.GState.lock()) return own;
    if (GameMode::Exist() && GameMode::I().GState) return GameMode::I().GState;
    // No level runs: the configuration's plain rewards, without coefficients.
    static const auto withoutCoefficients = std::make_shared<const GameState>();
    return withoutCoefficients;
}

bool Pickup::LeaveGrid() {
    Environment* env = LevelEnvironment();
    // A missing board manager gives false too, the same answer as a pickup that was not on the
    // grid.
    return env && env->RemoveObjFromGrid(&gameObject());
}

void Pickup::BackToPool() { ZarnPlugin::ExtensionMethods::CustomDestroy(&gameObject()); }

engine::Vector3 Pickup::PickupPosition() const {
    const GridObject* footprint = GetComponent<GridObject>();
    // NonValidPos marks a footprint that has no cell yet; the object's current position is used
    // then.
    const bool bPlaced = footprint && footprint->CurrentGridPos != Constants::GridRelated::NonValidPos;
    return bPlaced ? footprint->CurrentWorldPos : transform().position();
}

void Pickup::SpawnDestroyEffect() const {
    // Asked first, so a level without a pool for this effect shows none.
    if (!ZarnPlugin::TheObjectPool::Has(Constants::VFX::UnitPickup)) return;
    ZarnPlugin::TheObjectPool::Get(Constants::VFX::UnitPickup, PickupPosition(), engine::Quaternion::identity(), true);
}

}  // namespace Tolvar
