#pragma once
// ItemPickup: an item lying on the board (hard currency, elixir, skipped time, a loot box),
// left by a cleared obstacle. Its label shows the amount, or for skipped time the time text.

#include <optional>

#include "engine/core/object.h"
#include "framework/items/item.h"
#include "game/board/pickup.h"

namespace engine {
class Text;
}

namespace Tolvar {

class ItemPickup final : public Pickup {
public:
    std::optional<ZarnPlugin::Item> AddMe;
    engine::Ref<engine::Text> AmountLabel;  // authored

    // GO: the cleared obstacle, whose kind and level set the item.
    void BeginPlay(engine::GameObject* GO) override;
    void OnPickup() override;
    void UpdateAmountLabel();

    void OnEnable() override;
};

}  // namespace Tolvar
