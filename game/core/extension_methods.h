#pragma once
// The game's shared helpers: short texts for amounts and remaining times, sprite loading by
// address, loot-box rank names and the validity tests of saved records. The writers that turn
// board objects into saved map records live with the saved map.

#include <cstdint>
#include <memory>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/progression/f_card.h"

namespace engine {
class Image;
}

namespace ZarnPlugin {
struct GachaConfigSO;
struct GachaMultiBox;
}  // namespace ZarnPlugin

namespace Tolvar {

struct GameState;

namespace ExtensionMethods {

inline constexpr float MinSeconds = 60;
inline constexpr float HourSeconds = 3600;
inline constexpr float DaySeconds = 86400;

// "1234567" -> "1.23 M": at most three digits, two decimals cut off, and a magnitude suffix.
std::string GetBigNumWithPrefix(std::string_view BigNumString);
// 3 -> "3s", 90 -> "2m", 5400 -> "1h 30m", 90000 -> "1d 1h".
std::string GetRemainedTime(float RemainedTime);
// The sprite at Address goes onto the image once it has loaded; nothing on failure.
void LoadSpriteAsync(engine::Image* I, const std::string& Address);
// The rank name of a loot-box index: "COMMON" below 0, "MYSTERY" above 5.
const char* BoxType(std::int32_t Index);
// The rarity a card id ends in: the word after its last "_" when it is exactly a rarity's name
// ("Profit_Mine_3_RARE"), else COMMON.
FCard::ERarity GetRarity(std::string_view CardUID);

bool IsValid(const GameState* GState);
inline bool IsValid(const std::shared_ptr<GameState>& GState) { return IsValid(GState.get()); }

// Percent of the highest level, in single precision rounded ties to even; at least 1 (the
// level of a unit or bomb a slot-machine outcome grants).
std::int32_t LevelFromPercent(std::int32_t Percent, std::int32_t HighestLevel);

// Per box of the multi-box, in its order: (least reward x least count, greatest reward x
// greatest count). A box the configuration lacks gives (999999 x count, 0); no multi-box, none.
std::vector<engine::Vector2Int> MinMaxRewardAmount(const ZarnPlugin::GachaMultiBox* MultiBox,
                                                   const ZarnPlugin::GachaConfigSO& Config);
// The same for the level configuration's multi-box of that id; nothing without a configuration.
std::optional<std::vector<engine::Vector2Int>> MultiBoxMinMaxRewardAmount(std::string_view MultiBoxUID);

}  // namespace ExtensionMethods

}  // namespace Tolvar
