/*
 * Animates one reward icon through a chain of tweens. SetDistort hides the icon and queues its
 * scatter and growth; the end of the growth starts SetStarPath, and the end of the shrinking there
 * calls OnStarLanded, which returns the icon to the pool. The callbacks hold engine::Ref handles
 * and test them, because the icon or its destination may be gone by the time a tween ends.
 */
#include "game/interface/ui_res_vfx.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/random.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "framework/pool/pool_extension_methods.h"
#include "game/core/game_mode_parts.h"
#include "game/interface/hud_space.h"
#include "game/interface/ui_res_vfx_bunch.h"

namespace Tolvar {

namespace {
constexpr float GrowFactor = 1.5f;
constexpr int PathResolution = 10;
constexpr engine::Vector3 LandingPunch{0.1f, 0.1f, 0.1f};
constexpr float LandingPunchSeconds = 0.1f;
}  // namespace

// A pooled icon keeps its transform between uses, so a tween left from the last flight would go on
// moving it and could fire its old callback.
void UIResVFX::PoolBeginPlay() { engine::DOTween::Kill(&transform()); }

// Position and scale must be set before this call, as both tweens start from the current local
// values.
void UIResVFX::SetDistort(std::int32_t Index, engine::Transform* Destination, UIResVFXBunch* BunchToSet) {
    Idx = Index;
    Bunch = BunchToSet;
    gameObject().SetActive(false);
    // Staggers the burst: with a SmallDelay of 0.08, icon 0 starts at once and icon 3 after 0.24
    // s. The icon stays hidden until its own delay has passed.
    const float delay = SmallDelay * static_cast<float>(Index);
    const engine::Vector3 at = transform().localPosition;
    const engine::Vector3 scattered{at.x + engine::Random::Range(-DistortRange.x, DistortRange.x),
                                    at.y + engine::Random::Range(-DistortRange.y, DistortRange.y), 0};
    const engine::Ref<UIResVFX> self(this);
    const engine::Ref<engine::Transform> destination(Destination);
    engine::DOLocalMove(transform(), scattered, ScatterSeconds)
        .SetEase(engine::Ease::OutSine)
        .SetDelay(delay)
        .OnStart([self] {
            if (self) self->gameObject().SetActive(true);
        });
    engine::DOScale(transform(), GrowFactor * transform().localScale.x, DistortDuration)
        .SetEase(engine::Ease::OutCirc)
        .SetDelay(delay)
        .OnComplete([self, destination] {
            if (self) self->SetStarPath(destination.Get());
        });
}

void UIResVFX::SetStarPath(engine::Transform* Destination) {
    // With no counter left to fly to, the icon lands on the spot, so that it and any bunch it
    // carries are still disposed of.
    if (!engine::IsAlive(Destination)) {
        OnStarLanded(nullptr);
        return;
    }
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = Destination->position();
    // The bend is in board units: map the straight line's middle onto the board and back.
    engine::Vector3 middle{(from.x + to.x) / 2, (from.y + to.y) / 2, (from.z + to.z) / 2};
    if (const auto* canvas = GetComponentInParent<engine::Canvas>(true)) {
        const engine::Vector3 onBoard = HudSpace::CanvasToBoard(middle, *canvas);
        middle = HudSpace::BoardToCanvas({onBoard.x + PathMidOffsetX, onBoard.y + PathMidOffsetY, 0}, *canvas);
        middle.z = from.z;
    } else {
        // Without a canvas the offset applies directly: from (0, 0) to (4, 0) the middle (2, 0)
        // becomes (1, 2).
        middle = {middle.x + PathMidOffsetX, middle.y + PathMidOffsetY, middle.z};
    }
    engine::DOPath(transform(), {from, middle, to}, PathDuration, PathResolution).SetEase(engine::Ease::Linear);
    const engine::Ref<UIResVFX> self(this);
    const engine::Ref<engine::Transform> destination(Destination);
    engine::DOScale(transform(), EndScale, PathDuration).OnComplete([self, destination] {
        if (self) self->OnStarLanded(destination.Get());
    });
}

void UIResVFX::OnStarLanded(engine::Transform* Destination) {
    DoPunchScale(Destination);
    if (IAudio* audio = engine::FindObjectOfType<IAudio>(true)) audio->PlaySound("CollectSound", -1);
    // The link is taken and cleared before the icon goes back to the pool, so its next use cannot
    // dispose of this bunch again. The bunch goes last because the icon is its child.
    UIResVFXBunch* bunch = Bunch.Get();
    Bunch = nullptr;
    ZarnPlugin::PoolExtensionMethods::PoolDestroy(&gameObject());
    if (bunch) ZarnPlugin::PoolExtensionMethods::PoolDestroy(&bunch->gameObject());
}

void UIResVFX::DoPunchScale(engine::Transform* StarParent) {
    if (!engine::IsAlive(StarParent)) return;
    // Icons start 0.08 s apart by default and a pulse lasts 0.1 s, so pulses can overlap. Killing
    // the old one and resetting the scale to one keeps the counter from growing with each landing.
    engine::DOTween::Kill(StarParent);
    StarParent->localScale = engine::Vector3::one();
    engine::DOPunchScale(*StarParent, LandingPunch, LandingPunchSeconds, 10, 1);
}

}  // namespace Tolvar
