#pragma once
// The game's shared helpers: short texts for amounts and remaining times, sprite loading by
// address, loot-box rank names and the validity tests of saved records. The writers that turn
// board objects into saved map records live with the saved map.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/progression/f_card.h"

namespace engine {
class Image;
}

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

}  // namespace ExtensionMethods

}  // namespace Tolvar
