#pragma once
// BigNumPickup: soft currency lying on the board, left by a cleared obstacle. Its amount shows
// on its label in the short big-number form.

#include <optional>

#include "engine/core/object.h"
#include "framework/numbers/big_num.h"
#include "game/board/pickup.h"

namespace engine {
class Text;
}

namespace Tolvar {

class BigNumPickup final : public Pickup {
public:
    std::optional<ZarnPlugin::BigNum> Profit;
    engine::Ref<engine::Text> AmountLabel;  // authored

    // GO: the cleared obstacle, whose level and coefficients set the profit.
    void BeginPlay(engine::GameObject* GO) override;
    void OnPickup() override;
    void UpdateAmountLabel();

    void OnEnable() override;
};

}  // namespace Tolvar
