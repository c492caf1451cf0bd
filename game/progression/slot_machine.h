#pragma once
// SlotMachine: the level's draw of slot-machine outcomes. The reels only show the outcome: a
// spin picks one authored outcome by its probability, highest first in the table.

#include <optional>
#include <string>
#include <vector>

#include "game/progression/slot_machine_config_so.h"

namespace Tolvar {

class SlotMachine {
public:
    std::optional<std::vector<SpinResultData>> ProbabilityTable;  // absent without usable outcomes
    std::vector<std::string> SMIcons;

    explicit SlotMachine(const SlotMachineConfigSO* SMConfig);

    // An outcome, or nothing when there is no table.
    [[nodiscard]] std::optional<SpinResultData> Spin() const;
    // The same for a given draw in [0, 1].
    [[nodiscard]] std::optional<SpinResultData> Spin(float Draw) const;

private:
    void InitPossibilityTable(const SlotMachineConfigSO* SMConfig);
};

}  // namespace Tolvar
