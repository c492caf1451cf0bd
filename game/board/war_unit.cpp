/*
 * Plays a scale punch and runs a pooled effect for one part of a look, driven by the state of the
 * bound unit. BeginPlay starts the punch and subscribes; both state events and the end of the
 * punch lead to MyUnit_EventOnStateChange, which turns the effect on in ACTION and off otherwise.
 * EndPlay unsubscribes, kills the tween and removes the effect, and it also runs on destruction
 * and before a new bind.
 */
#include "game/board/war_unit.h"

#include <set>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "framework/core/extension_methods.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/unit.h"

namespace Brasko {

namespace {
constexpr float PunchSeconds = 0.5f;
constexpr engine::Vector3 Punch{0.15f, 0.15f, 0.15f};

// Once per tag for the whole run: every working unit would say it again otherwise.
bool IsPooledOrSayOnce(const std::string& tag, const engine::Object* context) {
    if (ZarnPlugin::TheObjectPool::Has(tag)) return true;
    static std::set<std::string> reported;
    if (reported.insert(tag).second) engine::Debug::LogWarning("No effect pool for a war unit: " + tag, context);
    return false;
}
}  // namespace

void WarUnit::Awake() {
    const engine::Transform& me = transform();
    for (int i = 0; i < me.childCount(); ++i) {
        engine::Transform* child = me.GetChild(i);
        if (child->gameObject().name == "VFXPoint") VFXPoint = child;  // the last one wins
    }
    OnAwake();
}

void WarUnit::OnDestroy() { EndPlay(); }

bool WarUnit::IsWorking(const Tolvar::Unit* U) { return U && U->CurrentState == Tolvar::Unit::EState::ACTION; }

void WarUnit::BeginPlay(Tolvar::Unit* U) {
    if (bBound) EndPlay();
    MyUnit = U;
    if (!engine::IsAlive(U)) return;
    bBound = true;
    // The callback holds a Ref and checks it, so a punch that outlives the part calls nothing.
    engine::DOPunchScale(transform(), Punch, PunchSeconds, 10, 1).OnComplete([self = engine::Ref<WarUnit>(this)] {
        if (self) self->OnPunchComplete();
    });
    U->EventOnStateChange.Add<&WarUnit::MyUnit_EventOnStateChange>(this);
}

// Picks up a unit that was already working when it was bound; it goes through the virtual handler,
// so overrides react too.
void WarUnit::OnPunchComplete() { MyUnit_EventOnStateChange(MyUnit.Get()); }

void WarUnit::EndPlay() {
    if (bBound) {
        if (Tolvar::Unit* unit = MyUnit.Get()) unit->EventOnStateChange.Remove<&WarUnit::MyUnit_EventOnStateChange>(this);
        bBound = false;
    }
    // Outside the bBound check, so the tween and effect are cleared even for a part with no unit.
    engine::DOTween::Kill(&transform());
    ToggleVFX(false);
}

void WarUnit::ToggleVFX(bool bEnable) {
    if (!bEnable) {
        if (VFXGO) ZarnPlugin::ExtensionMethods::CustomDestroy(VFXGO.Get());
        VFXGO = nullptr;
        return;
    }
    const engine::Transform* point = VFXPoint.Get();
    // An effect already showing is kept, so repeated ACTION events do not stack a second one.
    if (!point || VFXGO || !IsPooledOrSayOnce(VFXName, this)) return;
    VFXGO = ZarnPlugin::TheObjectPool::Get(VFXName, point->position(), point->rotation(), true);
}

void WarUnit::MyUnit_EventOnStateChange(Tolvar::Unit* U) {
    if (engine::IsAlive(U)) ToggleVFX(IsWorking(U));
}

}  // namespace Brasko
