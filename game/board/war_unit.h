#pragma once
// The parts of a unit's look that follow the unit: a soldier or a vehicle. Each punches in
// when its look shows, shows a working effect at its "VFXPoint" while the unit works, and
// reacts to the unit's state in its own way. The look's UnitVisual binds and unbinds them.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/board/unit_visual.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tolvar {
class Unit;
}

namespace Brasko {

class WarUnit : public engine::Component, public Tolvar::IWarUnit {
public:
    engine::Ref<engine::Transform> VFXPoint;
    engine::Ref<engine::GameObject> VFXGO;
    engine::Ref<Tolvar::Unit> MyUnit;
    std::string VFXName;  // pool tag of the working effect

    void Awake() override;
    void OnDestroy() override;

    void BeginPlay(Tolvar::Unit* U) override;
    void EndPlay() override;
    void ToggleVFX(bool bEnable);
    // The gift panel's hooks on a look it shows; a war unit needs nothing from them.
    void InitVisualForLevel(int /*MyLevel*/) {}
    void SetPromoAnimation() {}

protected:
    virtual void OnAwake() {}
    virtual void MyUnit_EventOnStateChange(Tolvar::Unit* U);
    [[nodiscard]] static bool IsWorking(const Tolvar::Unit* U);

private:
    void OnPunchComplete();
    bool bBound = false;
};

}  // namespace Brasko
