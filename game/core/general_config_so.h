/*
 * Holds plain tuning values whose defaults apply where the authored data sets nothing; there is no
 * logic or range check here, so keeping the bounds in a sensible order is up to the data.
 */
#pragma once
// GeneralConfigSO: level gates of features, offline-profit bounds and offer timings.

#include <cstdint>

#include "framework/json/json_fields.h"

namespace Tolvar {

struct GeneralConfigSO {
    double MaxOfflineSecondsProfit = 604800.0;  // seven days
    double MinOfflineSecondsProfit = 30.0;
    std::int32_t RateUsLvl = 2;
    std::int32_t AdBoxCooldown = 0;
    std::int32_t BottomButton_UnlockLevel_Cards = 1;
    std::int32_t BottomButton_UnlockLevel_Shop = 2;
    std::int32_t BottomButton_UnlockLevel_Slots = 3;
    std::int32_t BottomButton_UnlockLevel_Events = 99999;
    std::int32_t BonusesUnlockLevel = 4;
    std::int32_t StopShowingHints_Level = 2;
    std::int32_t StopShowingHints_Amount = 10;
    std::int32_t PopupSeconds_BoosterShow = 180;
    std::int32_t PopupSeconds_SMCooldown = 60;
    std::int32_t PopupSeconds_AdChestCooldown = 300;
    std::int32_t PopupSeconds_AdChestShow = 240;
    std::int32_t Popups_MinLevel = 2;
};

// Repeats each field above by its exact name, so a field that is added or renamed must change here
// as well. One left out would not take part in the JSON and would keep its default, which is how
// GameState leaves out Coefs.
ZARN_FIELDS(GeneralConfigSO, MaxOfflineSecondsProfit, MinOfflineSecondsProfit, RateUsLvl, AdBoxCooldown,
            BottomButton_UnlockLevel_Cards, BottomButton_UnlockLevel_Shop, BottomButton_UnlockLevel_Slots,
            BottomButton_UnlockLevel_Events, BonusesUnlockLevel, StopShowingHints_Level, StopShowingHints_Amount,
            PopupSeconds_BoosterShow, PopupSeconds_SMCooldown, PopupSeconds_AdChestCooldown, PopupSeconds_AdChestShow,
            Popups_MinLevel)

}  // namespace Tolvar
