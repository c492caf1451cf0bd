/*
 * Normalises the authored weights into a probability table once, at construction, then answers
 * each spin by adding up probabilities until the sum reaches the draw. Spins leave the table
 * unchanged, and without a table they log an error and return nothing.
 */
#include "game/progression/slot_machine.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/random.h"

namespace Tolvar {

SlotMachine::SlotMachine(const SlotMachineConfigSO* SMConfig) {
    InitPossibilityTable(SMConfig);
    if (SMConfig) SMIcons = SMConfig->SlotIcons;
}

void SlotMachine::InitPossibilityTable(const SlotMachineConfigSO* SMConfig) {
    float sum = 0;
    if (SMConfig)
        for (const auto& entry : SMConfig->Weights)
            if (entry) sum += entry->Weight;
    // Without a positive total the weights say nothing about what to draw.
    if (!SMConfig || SMConfig->Weights.empty() || !std::isfinite(sum) || sum <= 0) {
        engine::Debug::LogError("Unable to initialize Probability Table!");
        return;
    }
    ProbabilityTable.emplace();
    for (const auto& entry : SMConfig->Weights) {
        if (!entry) continue;
        SpinResultData normalised = *entry;
        // Weights 3, 1 and 1 add up to 5 and become 0.6, 0.2 and 0.2.
        normalised.Weight = entry->Weight / sum;
        ProbabilityTable->push_back(std::move(normalised));
    }
    // Stable, so outcomes of equal weight keep their authored order and a given draw keeps giving
    // the same one.
    std::stable_sort(ProbabilityTable->begin(), ProbabilityTable->end(),
                     [](const SpinResultData& a, const SpinResultData& b) { return a.Weight > b.Weight; });
}

std::optional<SpinResultData> SlotMachine::Spin() const { return Spin(engine::Random::value()); }

std::optional<SpinResultData> SlotMachine::Spin(float Draw) const {
    if (ProbabilityTable) {
        float running = 0;
        const SpinResultData* lastPositive = nullptr;
        for (const SpinResultData& entry : *ProbabilityTable) {
            running += entry.Weight;
            if (entry.Weight > 0) lastPositive = &entry;
            // With 0.6, 0.2 and 0.2, a draw of 0.7 passes the first entry and stops at the second,
            // where the sum is 0.8.
            if (Draw <= running) return entry;
        }
        // The running sum can end a hair below 1 by float error; the draw still lands.
        if (lastPositive) return *lastPositive;
    }
    engine::Debug::LogError(fmt::format("Something went wrong while spin! {0}", Draw));
    return std::nullopt;
}

}  // namespace Tolvar
