#pragma once
// TolvarUtils: asks the player for a store review, at most once per run of the application.

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace Tolvar {

class TolvarUtils final : public engine::Component {
public:
    bool bRateUsShownThisSession = false;  // never cleared during the run

    void RateUs();
    engine::Routine AskUserForReview();
    // The game's page in the store (a setting); the game itself does not open it.
    void ShowGameStore();
};

}  // namespace Tolvar
