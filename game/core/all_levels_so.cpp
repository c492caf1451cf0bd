#include "game/core/all_levels_so.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include "engine/random.h"
#include "framework/core/extension_methods.h"
#include "framework/items/item.h"
#include "game/core/safe_numbers.h"

namespace Tolvar {

namespace {

using FLevelObject = FLevelEnvironment::FLevelObject;

// An edited save can ask for a negative level; every square root starts from level 0.
float IndexForRoots(int LevelIndex) { return static_cast<float>(std::max(LevelIndex, 0)); }

bool IsBuilding(const FLevelObject& LO, std::string_view UID) {
    return LO.Type == GridObject::EType::BUILDING && LO.UID == UID;
}

}  // namespace

void AllLevelsSO::OnLoaded() {
    const std::size_t count = std::min<std::size_t>(Levels.size(), INT_MAX);
    for (std::size_t i = 0; i < count; ++i)
        if (Levels[i]) Levels[i]->Index = static_cast<int>(i);
}

std::shared_ptr<FLevelEnvironment> AllLevelsSO::Get(int Index) const {
    if (Index >= 0 && static_cast<std::size_t>(Index) < Levels.size()) return Levels[static_cast<std::size_t>(Index)];
    // Not kept: asking again draws again, and a level keeps its draws only by being saved.
    const std::shared_ptr<FLevelEnvironment> proto = ZarnPlugin::ExtensionMethods::Random(ProcGeneratedLevels);
    return GenerateLevel(proto.get(), Index);
}

std::shared_ptr<FLevelEnvironment> AllLevelsSO::GenerateLevel(const FLevelEnvironment* Proto, int LevelIndex) const {
    if (!Proto) return nullptr;
    auto level = std::make_shared<FLevelEnvironment>(*Proto);
    level->Index = LevelIndex;
    AdjustObstacleBaseLevelAndDiffStep(*level);
    AdjustMines(*level);
    AdjustLevelGate(*level);
    AdjustGateways(*level);
    return level;
}

int AllLevelsSO::GetLevelGateLevel(int LevelIndex) const {
    return std::max(1, SafeNumbers::RoundToInt32(std::sqrt(LeveGateCoef * IndexForRoots(LevelIndex))));
}

void AllLevelsSO::AdjustObstacleBaseLevelAndDiffStep(FLevelEnvironment& Env) const {
    const int gateLevel = GetLevelGateLevel(Env.Index);
    Env.ObstacleBaseLevel = std::max(1, SafeNumbers::FloorToInt32(std::sqrt(IndexForRoots(Env.Index))));
    // The step climbs from the base level at the start row to two below the gate at the top.
    const auto numerator = static_cast<float>(std::int64_t{std::max(1, gateLevel - 2)} - Env.ObstacleBaseLevel);
    const auto denominator = static_cast<float>(std::int64_t{Env.GridSize.y} - Env.ObstacleStartY);
    // A prototype without rows above its start row gets no obstacles, so its step is moot.
    Env.ObstacleDiffStep = denominator != 0.f ? numerator / denominator : 0.f;
}

void AllLevelsSO::AdjustMines(FLevelEnvironment& Env) const {
    const auto gateLevel = static_cast<float>(GetLevelGateLevel(Env.Index));
    int k = 1;
    for (FLevelObject& LO : Env.Objects) {
        if (!IsBuilding(LO, "Mine")) continue;
        // Mine indexes cycle 1..6: there are six mine looks and six mine configurations.
        k %= 7;
        if (k <= 1) k = 1;
        LO.Index = k;
        LO.Level = SafeNumbers::RoundToInt32(MineCoef * gateLevel * static_cast<float>(k));
        AdjustMineAutomationCardLevelRequirements(&LO, Env.Index);
        ++k;
    }
}

void AllLevelsSO::AdjustLevelGate(FLevelEnvironment& Env) const {
    const int gateLevel = GetLevelGateLevel(Env.Index);
    for (FLevelObject& LO : Env.Objects)
        if (IsBuilding(LO, "LevelGate")) LO.Level = gateLevel;
}

void AllLevelsSO::AdjustGateways(FLevelEnvironment& Env) const {
    const auto gateLevel = static_cast<float>(GetLevelGateLevel(Env.Index));
    int n = 0;
    for (FLevelObject& LO : Env.Objects) {
        if (!IsBuilding(LO, "Gateway")) continue;
        ++n;
        LO.Level = SafeNumbers::RoundToInt32(GatewayCoef * gateLevel * static_cast<float>(n));
    }
}

void AllLevelsSO::AdjustMineAutomationCardLevelRequirements(FLevelObject* LO, int LevelIndex) const {
    if (!LO) return;
    const int roll = engine::Random::Range(1, 101);
    const int commonLevel = std::max(
        1, SafeNumbers::FloorToInt32(std::sqrt(CommonCardCoef * IndexForRoots(LevelIndex)) + static_cast<float>(CommonCardAddCoef)));
    std::string requirement;
    if (roll > UncommonCardReqChance) {
        requirement = fmt::format("{},{}", "COMMON", commonLevel);
    } else {
        const int uncommonLevel = ZarnPlugin::SaturatingAdd(
            SafeNumbers::FloorToInt32(UncommonCardCoef * static_cast<float>(commonLevel)), UncommonCardAddCoef);
        requirement = fmt::format("{},{}", "UNCOMMON", std::max(1, uncommonLevel));
    }
    // State and automation flag stay in their places; the requirement is always the third text.
    std::vector<std::string>& data = LO->AdditionalData ? *LO->AdditionalData : LO->AdditionalData.emplace();
    while (data.size() < 2) data.emplace_back();
    if (data.size() > 2) data[2] = std::move(requirement);
    else data.push_back(std::move(requirement));
}

}  // namespace Tolvar
