// War units in the looks of units: the soldier's animator state and staggered effects, the
// vehicle's shakes and spinning parts, and where the working effect shows.

#include "game/board/war_unit.h"

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/ui/animator.h"
#include "framework/scene/rotate.h"
#include "game/board/human_war_unit.h"
#include "game/board/ps_delay_component.h"
#include "game/board/tank_war_unit.h"
#include "game/board/unit_visual.h"
#include "unit_fixture.h"

namespace {

using Brasko::HumanWarUnit;
using engine::GameObject;
using Tolvar::Unit;
using Brasko::TankWarUnit;
using EState = Unit::EState;

// Drives the war units through the state of a real unit on a 4 by 4 board. The tests switch that
// state directly, so no obstacle is needed.
class WarUnitTest : public unittest::UnitBoardTest {
protected:
    void SetUp() override {
        UnitBoardTest::SetUp();
        MakeBoard({4, 4});
        BeginPlay();
        unit = PutUnit({1, 1}, 1);
    }
    // A level's authored look, bound to the unit as its visual binds it.
    GameObject* Look(int level) {
        auto* look = GameObject::Create("Look");
        Tolvar::Content::BuildUnitLook(*look, level);
        look->GetComponent<Tolvar::UnitVisual>()->BeginPlay(unit);
        return look;
    }
    Unit* unit = nullptr;
};

TEST_F(WarUnitTest, SoldiersFollowTheStateAndStartTheirEffectsAStepApart) {
    GameObject* look = Look(Tolvar::Content::FirstSoldierLevel);
    const auto soldiers = look->GetComponentsInChildren<HumanWarUnit>();
    ASSERT_EQ(soldiers.size(), 3u);
    Advance(0.6);  // past the punch
    unit->SwitchState_Internal(EState::ACTION);
    for (int i = 0; i < 3; ++i) {
        const HumanWarUnit& soldier = *soldiers[static_cast<std::size_t>(i)];
        // The animator shows 2 for ACTION and, further down, 1 for IDLE.
        EXPECT_EQ(soldier.AnimatorComp->GetInteger("State"), 2);
        ASSERT_TRUE(soldier.VFXGO) << i;
        const auto* system = soldier.VFXGO->GetComponent<engine::ParticleSystem>();
        // The delay grows by 0.2 seconds with the soldier's index, giving 0, 0.2 and 0.4 for the
        // three.
        EXPECT_FLOAT_EQ(system->startDelay, 0.2f * static_cast<float>(i));
    }
    // The soldier lets go of VFXGO when work stops, so the test keeps its own reference to see
    // that the effect was switched off and not destroyed.
    const engine::Ref<GameObject> effect(soldiers[0]->VFXGO.Get());
    unit->SwitchState_Internal(EState::IDLE);
    EXPECT_EQ(soldiers[0]->AnimatorComp->GetInteger("State"), 1);
    EXPECT_FALSE(soldiers[0]->VFXGO);
    EXPECT_FALSE(effect->activeSelf());  // back in its pool
}

TEST_F(WarUnitTest, AVehicleSpinsOnlyWhileWorkingAndShakesFromItsOwnScale) {
    GameObject* look = Look(Tolvar::Content::FirstVehicleLevel);
    auto* vehicle = look->GetComponentInChildren<TankWarUnit>();
    ASSERT_NE(vehicle, nullptr);
    auto* wheel = look->GetComponentInChildren<ZarnPlugin::Rotate>(true);
    unit->SwitchState_Internal(EState::ACTION);  // during the punch: applied at once
    EXPECT_TRUE(wheel->enabled());
    EXPECT_TRUE(vehicle->VFXGO);
    Advance(0.05);
    // The scale has to be away from rest at this point. Otherwise the check after the switch to
    // IDLE, made with no time passing, could not show that a new shake starts from InitialScale
    // instead of from the scale the last one had reached.
    EXPECT_NE(vehicle->transform().localScale, vehicle->InitialScale);  // shaking

    unit->SwitchState_Internal(EState::IDLE);
    EXPECT_EQ(vehicle->transform().localScale, vehicle->InitialScale);  // restarted from rest
    EXPECT_FALSE(wheel->enabled());
    EXPECT_FALSE(vehicle->VFXGO);
}

TEST_F(WarUnitTest, TheLastVFXPointWinsAndAMissingEffectPoolIsToldOnce) {
    auto* go = GameObject::Create("Soldier");
    // Both points must exist before the component is added, because it has already chosen one by
    // the time AddComponent returns.
    GameObject::Create("VFXPoint", go);
    auto* second = GameObject::Create("VFXPoint", go);
    second->transform().localPosition = {0.3f, 0, 0};
    auto* soldier = go->AddComponent<HumanWarUnit>();
    EXPECT_EQ(soldier->VFXPoint.Get(), &second->transform());

    // The name is replaced before BeginPlay and before the first state change, so the soldier does
    // not ask for any other effect.
    soldier->VFXName = "VFX_NoSuchEffect";
    soldier->BeginPlay(unit);
    unit->SwitchState_Internal(EState::ACTION);
    Advance(0.6);  // the punch's end applies the state again
    EXPECT_FALSE(soldier->VFXGO);
    // ACTION is applied twice, by the switch and again at the end of the punch, yet the missing
    // pool is reported a single time and as a warning, not an error.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "VFX_NoSuchEffect"), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

}  // namespace
