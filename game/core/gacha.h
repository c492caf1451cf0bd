#pragma once
// Gacha: the game mode's reward boxes, the framework's weighted boxes as the level's part.

#include <string>
#include <vector>

#include "framework/gacha/gacha.h"
#include "game/core/game_mode_parts.h"

namespace Tolvar {

class Gacha final : public ZarnPlugin::Gacha, public IGacha {
public:
    void Init(const ZarnPlugin::GachaConfigSO* GConfig) override { ZarnPlugin::Gacha::Init(GConfig); }
    std::vector<ZarnPlugin::Item> OpenMultiBox(const std::string& UID) override {
        return ZarnPlugin::Gacha::OpenMultiBox(UID);
    }
};

}  // namespace Tolvar
