/*
 * Grants one free spin per local calendar day by comparing today's date with the saved day of the
 * last one. Init loads that day before anything asks.
 */
#include "game/progression/user_slot_machine.h"

#include "engine/time/clock.h"
#include "framework/persistence/persistence.h"

namespace Tolvar {

namespace {

engine::DateTime Today() { return engine::Clock::Current().LocalNow().Date(); }

}  // namespace

void UserSlotMachine::Init() {
    LastFreeSpinDT = ZarnPlugin::Persistence::GetTimeFromPersistByKey(LastFreeSpinTakenKey, false);
}

// Strictly later: a spin taken at 23:50 returns ten minutes later.
bool UserSlotMachine::CanPlayFreeWheel() const { return Today() > LastFreeSpinDT; }

void UserSlotMachine::OnFreeSpinTaken() {
    const engine::DateTime today = Today();
    ZarnPlugin::Persistence::SaveTimeToPersist(LastFreeSpinTakenKey, today, false);
    LastFreeSpinDT = today;
    OnSlotsUpdated.Raise(CanPlayFreeWheel());
}

void UserSlotMachine::OnAdSpinTaken() { OnSlotsUpdated.Raise(CanPlayFreeWheel()); }

}  // namespace Tolvar
