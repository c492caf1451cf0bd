#pragma once
// Gacha: a configuration of weighted boxes made ready to draw. The game has two: the game
// mode's reward boxes and the bonus spawner's gift kinds.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "framework/gacha/gacha_box.h"
#include "framework/gacha/gacha_config_so.h"
#include "framework/items/item.h"

namespace ZarnPlugin {

class Gacha : public engine::Component {
public:
    std::vector<GachaMultiBox> MultiBoxes;
    std::vector<GachaBox> GachaBoxes;  // configuration order

    // Rebuilds every box; a null configuration leaves nothing to draw from.
    void Init(const GachaConfigSO* GConfig);
    // Amount draws from the first box of that id; nothing when no box has it.
    [[nodiscard]] std::optional<std::vector<Item>> OpenBox(std::string_view BoxUID, int Amount) const;
    // Every box the multi-box names, each opened its drawn number of times; never fails.
    [[nodiscard]] std::vector<Item> OpenMultiBox(std::string_view UID) const;
    [[nodiscard]] std::optional<std::vector<Item>> GetPossibleReward(std::string_view BoxUID) const;

private:
    [[nodiscard]] const GachaMultiBox* GetMultiBox(std::string_view UID) const;
    [[nodiscard]] const GachaBox* FindBox(std::string_view BoxUID) const;
};

}  // namespace ZarnPlugin
