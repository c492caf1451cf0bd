#pragma once
// Forge: its level sets the coefficient of obstacle profits, and units appear above it.

#include "game/board/building.h"

namespace Tolvar {

class Forge : public Building {
public:
    [[nodiscard]] EType Type() const override { return EType::FORGE; }
    void BeginPlay() override;
    bool UpdateLevel(int Delta) override;

private:
    // "Profit_Obstacle" = the forge's level, written into the table without an event.
    void UpdateObstacleProfitCoef();
};

}  // namespace Tolvar
