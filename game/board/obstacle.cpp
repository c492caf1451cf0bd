/*
 * Times the clearing of an obstacle by steering its generator: workers that join or leave change
 * the speed, the first one starts the process, the last one leaving pauses it and the next one
 * resumes it. Progress restored from a save waits in SavedProgressPercent until a start, a bomb or
 * a time skip turns it into seconds and uses it up. The speed has to be current before that
 * conversion, because it divides by SpeedUpCoef.
 */
#include "game/board/obstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/log.h"
#include "game/board/big_num_generator.h"
#include "game/board/obstacle_widget.h"
#include "game/board/obstacle_worker.h"
#include "game/core/game_state.h"

namespace Tolvar {

void Obstacle::BeginPlay() {
    UnitsHere.clear();
    SetClearingTime();
    if (IObstacleWidget* widget = UI.Get()) widget->BeginPlay();
}

void Obstacle::OnMyCoefUpdate(const std::string&, float) { SetClearingTime(); }

void Obstacle::SetClearingTime() {
    BigNumGenerator* generator = BNGen.Get();
    if (!generator) return;
    static const GameState withoutCoefficients;
    const std::shared_ptr<const GameState> state = GState.lock();
    const float seconds = (state ? *state : withoutCoefficients).GetObstalceClearTime(*this);
    // An obstacle's reward is its pickup: the process hands out nothing.
    generator->Setup(seconds, nullptr);
}

bool Obstacle::Tracks(const IObstacleWorker* U) const {
    return std::any_of(UnitsHere.begin(), UnitsHere.end(), [U](const auto& here) { return here.Get() == U; });
}

// The factors are summed afresh, so a changed worker needs no bookkeeping: 1.5 and 2 give 3.5.
// With no live worker the coefficient is 1 rather than the sum 0, because UseElapsedTimeOnce and
// Explode divide by it.
void Obstacle::UpdateClearingMFCoef() {
    BigNumGenerator* generator = BNGen.Get();
    if (!generator) return;
    float speed = 0;
    bool anyone = false;
    for (const auto& unit : UnitsHere) {
        if (!unit) continue;
        speed += unit->GetObstacleClearMF();
        anyone = true;
    }
    generator->SetSpeedUpCoef(anyone ? speed : 1.f);
}

float Obstacle::UseElapsedTimeOnce() {
    const BigNumGenerator* generator = BNGen.Get();
    // A saved 0.25 of a 60 second duration at speed 2 gives 0.25 * (60 / 2) = 7.5 real seconds.
    const float seconds = generator ? SavedProgressPercent * (generator->Duration / generator->SpeedUpCoef) : 0.f;
    SavedProgressPercent = 0;
    return seconds;
}

void Obstacle::StartOrResume(float ElapsedTimeInSeconds) {
    const BigNumGenerator* generator = BNGen.Get();
    if (!generator) return;
    // A negative ProgressPercent marks a process that has not started; 0 already counts as started
    // and is resumed.
    if (generator->ProgressPercent < 0) StartProcess(ElapsedTimeInSeconds);
    else ResumeProcess(ElapsedTimeInSeconds);
}

void Obstacle::OnNewUnit(IObstacleWorker* NewUnit, float ElapsedTimeInSeconds) {
    if (!engine::IsAlive(NewUnit)) return;
    if (Tracks(NewUnit)) {
        engine::Debug::LogError("UNit is already here!", &NewUnit->gameObject());
        return;
    }
    UnitsHere.emplace_back(NewUnit);
    // Must come before UseElapsedTimeOnce below, which converts the saved fraction at the speed
    // that includes this unit.
    UpdateClearingMFCoef();
    NewUnit->ToggleWork(this, true);
    // A later unit adds speed, never seconds.
    if (bProcessRunning) return;
    const float extra = ElapsedTimeInSeconds + UseElapsedTimeOnce();
    StartOrResume(extra);
}

void Obstacle::OnUnitRemove(IObstacleWorker* RemoveMe) {
    if (!engine::IsAlive(RemoveMe)) return;
    const auto found = std::find_if(UnitsHere.begin(), UnitsHere.end(),
                                    [RemoveMe](const auto& here) { return here.Get() == RemoveMe; });
    if (found == UnitsHere.end()) {
        engine::Debug::LogError("There is no unit here!", &RemoveMe->gameObject());
        return;
    }
    // Erased before ToggleWork, so whatever reacts to the worker's state change finds it no longer
    // tracked.
    UnitsHere.erase(found);
    RemoveMe->ToggleWork(this, false);
    // The work done so far stays with the paused process for the next unit.
    if (UnitsHere.empty()) PauseProcess();
    UpdateClearingMFCoef();
}

void Obstacle::OnUnitUpdate(IObstacleWorker* U) {
    if (!engine::IsAlive(U)) return;
    if (!Tracks(U)) {
        engine::Debug::LogError("Why we call update if this unit not tracked by this obstalce? Hm....", &gameObject());
        return;
    }
    UpdateClearingMFCoef();
}

void Obstacle::Explode(int Seconds) {
    BigNumGenerator* generator = BNGen.Get();
    if (!generator) return;
    // Seconds of work become real seconds at the current speed.
    const float real = std::nearbyint(static_cast<float>(Seconds) / generator->SpeedUpCoef);
    // With 10 seconds of work at speed 4, real is 2.5, which the default rounding to even takes to
    // 2. The saved fraction is added after rounding and keeps its decimals.
    const float extra = real + UseElapsedTimeOnce();
    if (bProcessRunning) generator->ResumeGeneration(extra);
    else StartOrResume(extra);
}

void Obstacle::SkipTime(float Seconds) {
    BigNumGenerator* generator = BNGen.Get();
    if (!generator || !bProcessRunning) return;
    generator->ResumeGeneration(UseElapsedTimeOnce() + Seconds);
}

float Obstacle::GetProgressForSave() const {
    const BigNumGenerator* generator = BNGen.Get();
    // A missing generator reads as -1, like a process that has not started, so the restored
    // fraction wins the comparison and is saved again unchanged.
    const float running = generator ? generator->ProgressPercent : -1.f;
    return std::max(running, SavedProgressPercent);
}

NonUnit* Obstacle::GetCoveredBuilding() const {
    // The obstacle is a NonUnit on the same object and turns up in this list itself, hence the
    // test against this.
    for (NonUnit* owner : GetComponents<NonUnit>())
        if (owner != this && owner->MyType() == GridObject::EType::BUILDING) return owner;
    return nullptr;
}

}  // namespace Tolvar
