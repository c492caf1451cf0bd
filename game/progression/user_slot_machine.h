#pragma once
// UserSlotMachine: the daily free spin. The local day of the last free spin is kept under
// "LastFreeSpinTaken"; the free spin comes back at the next local midnight.

#include "engine/core/component.h"
#include "engine/event.h"
#include "engine/time/date_time.h"
#include "game/core/game_mode_parts.h"

namespace Tolvar {

class UserSlotMachine final : public engine::Component, public IUserSlotMachine {
public:
    using OnSlotsUpdate = engine::Event<bool>;  // free spin available

    static constexpr const char* LastFreeSpinTakenKey = "LastFreeSpinTaken";

    OnSlotsUpdate OnSlotsUpdated;
    engine::DateTime LastFreeSpinDT = engine::DateTime::MinValue();  // local day at 00:00

    void Init() override;
    [[nodiscard]] bool CanPlayFreeWheel() const;
    void OnFreeSpinTaken();
    void OnAdSpinTaken();
};

}  // namespace Tolvar
