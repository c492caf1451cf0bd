#pragma once
// GiftPickup: a gift box from the bonus spawner. What it holds is drawn when it is taken: a
// free gift is granted at once, one offered for a rewarded advertisement opens the HUD's offer.
// The pickup is gone either way.

#include "game/board/pickup.h"

namespace Tolvar {

class GiftPickup final : public Pickup {
public:
    void OnPickup() override;
    void GiftRoutine();
};

}  // namespace Tolvar
