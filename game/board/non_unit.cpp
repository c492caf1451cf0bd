/*
 * Connects a board object to the timed generator beside it. Awake finds the generator, and
 * OnEnable subscribes to it, so that order matters. Starting, resuming and pausing go through
 * bProcessRunning, which refuses calls that don't fit. A completion arrives as two events: the
 * first stores a verdict on whether it belongs to this object, the second takes that verdict and
 * reacts only if it does.
 */
#include "game/board/non_unit.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/log.h"
#include "framework/numbers/big_num.h"
#include "game/board/big_num_generator.h"

namespace Tolvar {

void NonUnit::Awake() {
    WithTickingCoroutine::Awake();
    CompletionVerdicts.reserve(4);  // room before play: a completion costs no heap
    OnAwakeInit();
}

void NonUnit::OnAwakeInit() {
    BNGen = GetComponent<BigNumGenerator>();
    if (!BNGen) engine::Debug::LogError("Unable to find BNGen component!", &gameObject());
}

void NonUnit::OnEnable() {
    WithTickingCoroutine::OnEnable();
    ToggleGeneratorSubscription(true);
}

void NonUnit::OnDestroy() {
    WithTickingCoroutine::OnDestroy();
    ToggleGeneratorSubscription(false);
}

void NonUnit::ToggleGeneratorSubscription(bool on) {
    if (!on) {
        GeneratorEvents.Disconnect();
        return;
    }
    BigNumGenerator* generator = BNGen.Get();
    // Only OnDestroy disconnects, so a component enabled again is still subscribed. Subscribing
    // twice would store two verdicts and react twice for each completion.
    if (!generator || !GeneratorEvents.Empty()) return;
    GeneratorEvents += generator->EventOnBeforeBigNumGenerated.Add<&NonUnit::BNGen_EventOnBeforeBigNumGenerated>(this);
    GeneratorEvents += generator->EventOnBigNumGenerated.Add<&NonUnit::BNGen_OnCompleted>(this);
}

void NonUnit::BNGen_EventOnBeforeBigNumGenerated(BigNumGenerator*, std::shared_ptr<ZarnPlugin::BigNum>) {
    CompletionVerdicts.push_back(OwnsProcessCompletion());
}

void NonUnit::BNGen_OnCompleted(BigNumGenerator* Generator, std::shared_ptr<ZarnPlugin::BigNum> Num) {
    bool mine = true;
    if (CompletionVerdicts.empty()) {
        mine = OwnsProcessCompletion();  // subscribed in the middle of a raise
    } else {
        // Suppose another subscriber reacts to completion A by restarting the process, which
        // completes at once as B. This object then holds A and B, hears B's second event first and
        // takes B's verdict from the back, leaving A's for the outer event.
        mine = CompletionVerdicts.back();
        CompletionVerdicts.pop_back();
    }
    // A component already removed from its object no longer reacts.
    if (!mine || IsDestroyed()) return;
    BNGen_EventOnBigNumGenerated(Generator, std::move(Num));
}

void NonUnit::BNGen_EventOnBigNumGenerated(BigNumGenerator*, std::shared_ptr<ZarnPlugin::BigNum> Num) {
    // Lowered before the event goes out, so a listener can start the next process straight away;
    // with the flag still up, StartProcess would log an error and refuse.
    bProcessRunning = false;
    EventOnProcessFinished.Raise(this, std::move(Num));
}

void NonUnit::StartProcess(float ElapsedTimeInSeconds) {
    if (bProcessRunning) {
        engine::Debug::LogError("Process already(or still) running", &gameObject());
        return;
    }
    BigNumGenerator* generator = BNGen.Get();
    if (!generator) return;
    generator->StartGeneration(ElapsedTimeInSeconds);
    // Set after the start: a start that completes at once leaves the flag up on an idle
    // process, which only an obstacle on its way out ever sees.
    bProcessRunning = true;
}

void NonUnit::ResumeProcess(float ElapsedTimeInSeconds) {
    if (bProcessRunning) {
        engine::Debug::LogError("Process is running - nothing to resume", &gameObject());
        return;
    }
    BigNumGenerator* generator = BNGen.Get();
    // Without a generator the flag stays down, so a later call isn't refused as already running.
    if (!generator) return;
    generator->ResumeGeneration(ElapsedTimeInSeconds);
    bProcessRunning = true;
}

void NonUnit::PauseProcess() {
    if (!bProcessRunning) {
        engine::Debug::LogError("Process is not running - nothing to stop", &gameObject());
        return;
    }
    BigNumGenerator* generator = BNGen.Get();
    if (!generator) return;
    generator->PauseGeneration();
    bProcessRunning = false;
}

void NonUnit::OnCoefUpdate(const std::string& uid, float NewValue) {
    if (uid.empty() || !AffectedByCoeffs) return;
    // Subclasses override OnMyCoefUpdate and hear only about keys listed in AffectedByCoeffs,
    // matched exactly.
    if (std::find(AffectedByCoeffs->begin(), AffectedByCoeffs->end(), uid) == AffectedByCoeffs->end()) return;
    OnMyCoefUpdate(uid, NewValue);
}

}  // namespace Tolvar
