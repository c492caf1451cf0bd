#pragma once
// BigNumGenerator: the timed process of a board object (a mine's cycle, an obstacle's
// clearing). Work grows each tick by SpeedUpCoef times the real seconds since the last tick;
// when it reaches Duration the process goes idle and hands out CurrentGenerationValue.
//
// The state is cleared before every event is raised, so a handler may start the next run
// from inside the completion.

#include <memory>

#include "engine/event.h"
#include "framework/core/with_ticking_coroutine.h"

namespace ZarnPlugin {
struct BigNum;
}

namespace Tolvar {

class BigNumGenerator;

// (Generator, Num): Num is the generator's amount at the moment of raising, shared, not copied.
using OnBigNumGenerated = engine::Event<BigNumGenerator*, std::shared_ptr<ZarnPlugin::BigNum>>;

class BigNumGenerator : public ZarnPlugin::WithTickingCoroutine {
public:
    static constexpr float DefaultDuration = 5.f;
    static constexpr float DefaultSpeedUpCoef = 1.f;

    OnBigNumGenerated EventOnStartBigNumGenerate;
    OnBigNumGenerated EventOnResumeGeneration;
    OnBigNumGenerated EventOnBigNumGenerated;
    OnBigNumGenerated EventOnProcessPause;
    // Raised at completion just before EventOnBigNumGenerated, with the same arguments and no
    // change in between: owners sharing the process judge whose completion it is here, before
    // anyone has reacted to it.
    OnBigNumGenerated EventOnBeforeBigNumGenerated;

    std::shared_ptr<ZarnPlugin::BigNum> CurrentGenerationValue;
    float Duration = DefaultDuration;        // seconds of work for one completion
    float SpeedUpCoef = DefaultSpeedUpCoef;  // work done per real second
    float LastTickTime = -1;                 // real-time clock reading up to which work is counted
    float ElapsedTime = 0;                   // work done in the current run
    float ProgressPercent = -1;              // fraction at the last tick; -1 while idle
    bool bActive = false;
    float RemainedTime = 0;  // real seconds left at the current speed, as of the last start or tick

    void OnEnable() override;

    // A running process keeps its work; its progress is measured against the new duration at
    // the next tick.
    void Setup(float DurationToSet, std::shared_ptr<ZarnPlugin::BigNum> GenerationValue);
    void SetSpeedUpCoef(float MF);

    // ElapsedTimeInSeconds: real seconds already spent, counted at the current speed at once.
    void StartGeneration(float ElapsedTimeInSeconds);
    void ResumeGeneration(float ElapsedTimeInSeconds);
    void PauseGeneration();
    void OnGenerated();

protected:
    void TickRoutine() override;

private:
    void RaiseCompletion();
    // A duration or speed that is not a positive number could never complete: use the default.
    void KeepValuesUsable();
};

}  // namespace Tolvar
