/*
 * Measures work by the real-time clock: each tick adds the seconds since the last reading, times
 * the speed. Start and resume move that reading back by the seconds already spent and tick once
 * immediately, so past time goes through the same sum as live time. Completion goes idle first and
 * then raises its two events, whether it comes from a tick or from OnGenerated. Duration and speed
 * are checked before each use, as both are public and can be set directly.
 */
#include "game/board/big_num_generator.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/log.h"
#include "engine/time/time.h"
#include "framework/numbers/big_num.h"

namespace Tolvar {

namespace {

// Zero must fail along with NaN, infinity and negatives, because the tick divides by both values.
bool Usable(float value) { return std::isfinite(value) && value > 0; }

// Extra seconds that are not a real, non-negative amount count as none.
float ExtraSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.f; }

float Now() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

void BigNumGenerator::OnEnable() {
    WithTickingCoroutine::OnEnable();
    // The process ticks for the component's whole life; idle and paused ticks do nothing.
    if (!bTickCoroutineIsRunning) ToggleTickCoroutine(true);
}

void BigNumGenerator::KeepValuesUsable() {
    if (!Usable(Duration)) {
        engine::Debug::LogError(fmt::format("Process duration {} is not usable, {} is taken", Duration, DefaultDuration),
                                &gameObject());
        Duration = DefaultDuration;
    }
    if (!Usable(SpeedUpCoef)) {
        engine::Debug::LogError(
            fmt::format("Process speed {} is not usable, {} is taken", SpeedUpCoef, DefaultSpeedUpCoef), &gameObject());
        SpeedUpCoef = DefaultSpeedUpCoef;
    }
}

void BigNumGenerator::Setup(float DurationToSet, std::shared_ptr<ZarnPlugin::BigNum> GenerationValue) {
    CurrentGenerationValue = std::move(GenerationValue);
    Duration = DurationToSet;
    KeepValuesUsable();
}

void BigNumGenerator::SetSpeedUpCoef(float MF) {
    SpeedUpCoef = MF;
    KeepValuesUsable();
}

void BigNumGenerator::TickRoutine() {
    if (!bActive) return;
    KeepValuesUsable();
    const float now = Now();
    // From zero work, with Duration 10, speed 2 and 3 s since the last tick, 6 is added: progress
    // is 0.6 and (10 - 6) / 2 = 2 real seconds remain.
    ElapsedTime += SpeedUpCoef * (now - LastTickTime);
    ProgressPercent = ElapsedTime / Duration;
    LastTickTime = now;
    RemainedTime = (Duration - ElapsedTime) / SpeedUpCoef;
    if (ProgressPercent >= 1) {
        ProgressPercent = -1;
        bActive = false;
        // Must stay the last step, since a handler may already have started the next run.
        RaiseCompletion();
    }
}

void BigNumGenerator::StartGeneration(float ElapsedTimeInSeconds) {
    if (bActive) {
        engine::Debug::LogError("Proccess already running!", &gameObject());
        return;
    }
    KeepValuesUsable();
    bActive = true;
    ElapsedTime = 0;
    // With 4 s already spent the reading lies 4 s back, so the tick below counts 4 times the
    // speed.
    LastTickTime = Now() - ExtraSeconds(ElapsedTimeInSeconds);
    RemainedTime = Duration / SpeedUpCoef;
    TickRoutine();  // may complete here, before the start is announced
    EventOnStartBigNumGenerate.Raise(this, CurrentGenerationValue);
}

void BigNumGenerator::ResumeGeneration(float ElapsedTimeInSeconds) {
    KeepValuesUsable();
    bActive = true;
    // ElapsedTime is kept and the reading is renewed, so the length of the pause itself adds no
    // work.
    LastTickTime = Now() - ExtraSeconds(ElapsedTimeInSeconds);
    TickRoutine();
    EventOnResumeGeneration.Raise(this, CurrentGenerationValue);
}

void BigNumGenerator::PauseGeneration() {
    // The real time since the last tick is dropped: a pause keeps only ticked work.
    bActive = false;
    EventOnProcessPause.Raise(this, CurrentGenerationValue);
}

// Completes at once whatever the progress. It does not look at bActive, so an idle process raises
// the completion events too.
void BigNumGenerator::OnGenerated() {
    ProgressPercent = -1;
    bActive = false;
    RaiseCompletion();
}

void BigNumGenerator::RaiseCompletion() {
    EventOnBeforeBigNumGenerated.Raise(this, CurrentGenerationValue);
    EventOnBigNumGenerated.Raise(this, CurrentGenerationValue);
}

}  // namespace Tolvar
