#pragma once
// NonUnit: the base of board objects that own a timed process (buildings, obstacles). It
// binds the BigNumGenerator of its object, guards start, resume and pause with its own
// running flag, and turns the process's completion into EventOnProcessFinished.
//
// A locked building and its covering obstacle are two NonUnits on one object sharing one
// generator. Whose completion it is gets decided by OwnsProcessCompletion at the moment the
// process completes, before either of them reacts, so the answer never depends on which of
// them happens to be called first.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/event.h"
#include "framework/core/with_ticking_coroutine.h"
#include "game/board/grid_object.h"

namespace ZarnPlugin {
struct BigNum;
}

namespace Tolvar {

class BigNumGenerator;
class NonUnit;

// (Obj, GeneratedBigNum)
using OnNonUnitProcessComplete = engine::Event<NonUnit*, std::shared_ptr<ZarnPlugin::BigNum>>;

class NonUnit : public ZarnPlugin::WithTickingCoroutine {
public:
    OnNonUnitProcessComplete EventOnProcessFinished;
    engine::Ref<BigNumGenerator> BNGen;
    std::optional<std::vector<std::string>> AffectedByCoeffs;  // coefficient keys; absent: none
    bool bProcessRunning = false;

    [[nodiscard]] virtual GridObject::EType MyType() const { return GridObject::EType::NONE; }
    virtual void BeginPlay() {}
    virtual void OnCoefUpdate(const std::string& uid, float NewValue);
    virtual void StartProcess(float ElapsedTimeInSeconds);
    virtual void ResumeProcess(float ElapsedTimeInSeconds);
    virtual void PauseProcess();
    virtual void BNGen_EventOnBigNumGenerated(BigNumGenerator* Generator, std::shared_ptr<ZarnPlugin::BigNum> Num);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    virtual void OnAwakeInit();
    virtual void OnMyCoefUpdate(const std::string& /*uid*/, float /*NewValue*/) {}
    // Asked when the process completes, before anyone reacts: does this completion belong to
    // this object? A locked building answers no (its covering obstacle's clearing ended).
    [[nodiscard]] virtual bool OwnsProcessCompletion() const { return true; }

private:
    void ToggleGeneratorSubscription(bool on);
    void BNGen_EventOnBeforeBigNumGenerated(BigNumGenerator* Generator, std::shared_ptr<ZarnPlugin::BigNum> Num);
    void BNGen_OnCompleted(BigNumGenerator* Generator, std::shared_ptr<ZarnPlugin::BigNum> Num);

    // One verdict per completion being raised; a handler that restarts the process can raise a
    // completion inside another, so the innermost verdict is on top.
    std::vector<bool> CompletionVerdicts;
    engine::ScopedConnections GeneratorEvents;
};

}  // namespace Tolvar
