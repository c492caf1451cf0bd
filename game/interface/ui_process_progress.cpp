/*
 * Keeps a filling image and a countdown text in step with one BigNumGenerator, which is looked up
 * from this object unless WatchMe is already set. Start subscribes to the generator's events and
 * draws the first state. From then on the events start or stop the ticking and redraw the
 * indicator, while TickRoutine refreshes fill and text in between. Every draw reads the
 * generator's current fields, so no progress is stored here that could go stale.
 */
#include "game/interface/ui_process_progress.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board/big_num_generator.h"
#include "game/core/extension_methods.h"
#include "game/interface/widget_lookup.h"

namespace Tolvar {

namespace {

// Whole seconds left, rounded up; a value that is no count of seconds reads as 0.
std::string WholeSecondsText(float Seconds) {
    // NaN and infinity must be caught before the cast below, since converting them to an integer
    // is undefined. With rounding up, 2.1 s reads as "3" and 0.2 s as "1", so a running countdown
    // does not reach "0" early.
    if (!std::isfinite(Seconds) || Seconds <= 0) return "0";
    const double up = std::ceil(static_cast<double>(Seconds));
    // Caps the text while the value still fits a long long, again to keep the cast defined.
    if (up >= 9.0e15) return "9000000000000000";
    return std::to_string(static_cast<long long>(up));
}

// Compares first so that repeated ticks do not set an unchanged state. A null component is
// skipped, so callers may pass an absent widget.
void ShowObject(engine::Component* C, bool on) {
    if (C && C->gameObject().activeSelf() != on) C->gameObject().SetActive(on);
}

}  // namespace

void UIProcessProgress::FindMyBigNumGeneratorComponent() {
    // A generator that is already set wins over the lookup, which also makes the second call from
    // Start free after a successful first one.
    if (WatchMe) return;
    WatchMe = FindWidgetOwner<BigNumGenerator>(gameObject());
    if (!WatchMe) engine::Debug::LogError("Unable to find BigNUmGenerator component!", this);
}

void UIProcessProgress::OnEnable() {
    WithTickingCoroutine::OnEnable();
    FindMyBigNumGeneratorComponent();
}

void UIProcessProgress::Start() {
    FindMyBigNumGeneratorComponent();
    BigNumGenerator* generator = WatchMe.Get();
    if (!generator) return;
    // Subscribe before drawing. A process that was running before this point has already sent its
    // start event, so the ticking is started by hand from bActive below.
    ToggleSubscriptionToEvents(true);
    ToggleProgessIndication();
    if (engine::Image* image = ProgressImage.Get()) image->fillClockwise = !bInverse;
    if (generator->bActive && !bTickCoroutineIsRunning) ToggleTickCoroutine(true);
}

void UIProcessProgress::OnDestroy() { ToggleSubscriptionToEvents(false); }

void UIProcessProgress::ToggleSubscriptionToEvents(bool on) {
    if (!on) {
        GeneratorEvents.Disconnect();
        return;
    }
    BigNumGenerator* generator = WatchMe.Get();
    // Existing connections are kept, so a repeated call cannot make a handler run twice for one
    // event.
    if (GeneratorEvents.Connected() || !generator) return;
    GeneratorEvents.Disconnect();
    GeneratorEvents += generator->EventOnStartBigNumGenerate.Add<&UIProcessProgress::WatchMe_EventOnStartBigNumGenerate>(this);
    GeneratorEvents += generator->EventOnResumeGeneration.Add<&UIProcessProgress::WatchMe_EventOnResumeGeneration>(this);
    GeneratorEvents += generator->EventOnBigNumGenerated.Add<&UIProcessProgress::WatchMe_EventOnBigNumGenerated>(this);
    GeneratorEvents += generator->EventOnProcessPause.Add<&UIProcessProgress::WatchMe_EventOnProcessPause>(this);
}

// The redraw sets the fill to 1, so a tick follows at once to put the real progress in its place.
void UIProcessProgress::WatchMe_EventOnStartBigNumGenerate(BigNumGenerator*, std::shared_ptr<ZarnPlugin::BigNum>) {
    if (!bTickCoroutineIsRunning) ToggleTickCoroutine(true);
    ToggleProgessIndication();
    TickRoutine();
}

void UIProcessProgress::WatchMe_EventOnResumeGeneration(BigNumGenerator*, std::shared_ptr<ZarnPlugin::BigNum>) {
    if (!bTickCoroutineIsRunning) ToggleTickCoroutine(true);
}

void UIProcessProgress::WatchMe_EventOnBigNumGenerated(BigNumGenerator*, std::shared_ptr<ZarnPlugin::BigNum>) {
    ToggleProgessIndication();
}

// Stops the ticking without a redraw, so the last fill and time stay visible during the pause.
void UIProcessProgress::WatchMe_EventOnProcessPause(BigNumGenerator*, std::shared_ptr<ZarnPlugin::BigNum>) {
    ToggleTickCoroutine(false);
}

void UIProcessProgress::ToggleProgessIndication() {
    const BigNumGenerator* generator = WatchMe.Get();
    // A missing generator counts as not running, which also guards the read of RemainedTime below.
    const bool bRunning = generator && generator->bActive;
    if (engine::Text* time = TimeText.Get()) {
        ShowObject(time, bShowTimer && bRunning);
        if (bShowTimer && bRunning) time->text = ExtensionMethods::GetRemainedTime(generator->RemainedTime);
    }
    if (engine::Image* image = ProgressImage.Get()) {
        ShowObject(image, bRunning);
        image->fillAmount = 1;
    }
    if (engine::Image* back = BackgndImage.Get()) back->SetEnabled(bRunning);
}

void UIProcessProgress::TickRoutine() {
    const BigNumGenerator* generator = WatchMe.Get();
    engine::Text* time = TimeText.Get();
    if (!generator || !generator->bActive) {
        if (bShowTimer) ShowObject(time, false);
        return;
    }
    // At a ProgressPercent of 0.25 the image is filled to 0.25, or to 0.75 when bInverse is set.
    if (engine::Image* image = ProgressImage.Get())
        image->fillAmount = bInverse ? 1 - generator->ProgressPercent : generator->ProgressPercent;
    if (bShowTimer && time) {
        ShowObject(time, true);
        time->text = ExtensionMethods::GetBigNumWithPrefix(WholeSecondsText(generator->RemainedTime));
    }
}

}  // namespace Tolvar
