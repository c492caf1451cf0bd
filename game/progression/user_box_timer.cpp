/*
 * Carries the free box through filling, ready and opened, and keeps the time of the last
 * advertisement box. The coroutine turns the box from OPENING to READY_TO_OPEN once the seconds
 * since TimeLabel reach MaxAmount, and OpenBox sends it round again through ResetBox. Init comes
 * first, since it supplies both Box and AdBoxDT. Box is shared with the user record, so what the
 * timer writes lands there too.
 */
#include "game/progression/user_box_timer.h"

#include "engine/core/world.h"
#include "engine/time/clock.h"
#include "framework/persistence/persistence.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/f_user.h"
#include "game/core/game_mode.h"
#include "game/core/general_config_so.h"
#include "game/core/safe_numbers.h"

namespace Tolvar {

using ZarnPlugin::FLootBox;

namespace {

// Only a filling or a full box is something the timer knows how to carry on.
bool IsUsable(const std::shared_ptr<FLootBox>& B) {
    if (ZarnPlugin::IsEmpty(B) || !B->OpenConditions) return false;
    return B->State == FLootBox::EState::OPENING || B->State == FLootBox::EState::READY_TO_OPEN;
}

}  // namespace

void UserBoxTimer::Init() {
    auto* instance = engine::FindObjectOfType<IGameInstance>(true);
    const std::shared_ptr<FUser> user = instance ? instance->GetUserData() : nullptr;
    if (!user) return;
    Box = user->FreeBox;
    if (!IsUsable(Box)) {
        // A box of any other state would never fill again: it starts afresh.
        Box = std::make_shared<FLootBox>(FLootBox::CopyOf(&BoxInitialData));
        ResetBox();
        user->FreeBox = Box;
    } else if (Box->State == FLootBox::EState::READY_TO_OPEN) {
        OnBoxUpdate.Raise(Box);
    } else {
        StartTimer();
    }
    AdBoxDT = ZarnPlugin::Persistence::GetTimeFromPersistByKey(Constants::SaveKeys::AdsBox, true);
}

void UserBoxTimer::ResetBox() {
    if (!Box) return;
    if (!Box->OpenConditions) Box->OpenConditions = ZarnPlugin::Item{};
    // TimeLabel, Amount and State are set before StartTimer: the coroutine measures from TimeLabel
    // and quits unless the state is OPENING.
    Box->TimeLabel = engine::Clock::Current().UtcNow();
    Box->OpenConditions->Amount = 0;
    Box->State = FLootBox::EState::OPENING;
    StartTimer();
    OnBoxUpdate.Raise(Box);
}

void UserBoxTimer::OpenBox() {
    // A tap on a box that is not full (or a second tap) grants nothing.
    if (!CanOpenBox()) return;
    if (GameMode::Exist()) GameMode::I().OpenMultiBox(Box->GACHAuid);
    ResetBox();
}

void UserBoxTimer::OpenAdsBox() {
    if (GameMode::Exist()) GameMode::I().OpenMultiBox(Constants::ResUIDs::ADS_BOX);
    const engine::DateTime now = engine::Clock::Current().UtcNow();
    // The same instant is saved and kept in memory, so the cooldown reads alike before and after a
    // restart.
    ZarnPlugin::Persistence::SaveTimeToPersist(Constants::SaveKeys::AdsBox, now, true);
    AdBoxDT = now;
    OnBoxUpdate.Raise(Box);
}

void UserBoxTimer::Set() {
    if (!Box) return;
    if (Box->State != FLootBox::EState::READY_TO_OPEN) StartTimer();
    else OnBoxUpdate.Raise(Box);
}

bool UserBoxTimer::CanOpenBox() const {
    return !ZarnPlugin::IsEmpty(Box) && Box->State == FLootBox::EState::READY_TO_OPEN;
}

double UserBoxTimer::SecondsLeftForAdBox() const {
    // MinValue stands for no known opening, so the box is available at once.
    if (AdBoxDT == engine::DateTime::MinValue()) return 0;
    const double cooldown =
        Configs::Exist() && Configs::I().General ? static_cast<double>(Configs::I().General->AdBoxCooldown) : 0.0;
    // With a cooldown of 300, an opening 120 seconds ago leaves 180; one 400 seconds ago gives
    // -100, returned as 0.
    const double left = cooldown - engine::Clock::Current().UtcNow().SecondsSince(AdBoxDT);
    return left > 0 ? left : 0;
}

void UserBoxTimer::StartTimer() {
    // Ends an earlier Timer first; two running at once could both announce the same box.
    StopAllCoroutines();
    StartCoroutine(Timer());
}

bool UserBoxTimer::UpdateElapsed() {
    const double elapsed = engine::Clock::Current().UtcNow().SecondsSince(Box->TimeLabel);
    // Rounding can fill the box up to half a second early: with MaxAmount 60, 59.5 seconds count
    // as 60.
    Box->OpenConditions->Amount = SafeNumbers::RoundToInt32(static_cast<float>(elapsed));
    return Box->OpenConditions->Amount >= Box->OpenConditions->MaxAmount;
}

engine::Routine UserBoxTimer::Timer() {
    for (;;) {
        if (!Box || !Box->OpenConditions || Box->State != FLootBox::EState::OPENING) co_return;
        // Tested before the first wait, so a box that filled while the game was closed is ready
        // without another period.
        if (UpdateElapsed()) break;
        co_await engine::WaitForSecondsRealtime{TimerPeriod};
    }
    Box->State = FLootBox::EState::READY_TO_OPEN;
    OnBoxUpdate.Raise(Box);
}

}  // namespace Tolvar
