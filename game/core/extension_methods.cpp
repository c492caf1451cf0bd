/*
 * Turns amounts, times, indices and card ids into short texts, names and levels, and works out the
 * reward ranges of loot boxes. The functions keep no state of their own;
 * MultiBoxMinMaxRewardAmount is the one that reaches into the running level, through Configs, and
 * passes what it finds to MinMaxRewardAmount. Float results become integers through SafeNumbers,
 * and reward products are clamped before they are narrowed to 32 bits.
 */
#include "game/core/extension_methods.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/ui/image.h"
#include "framework/gacha/gacha_config_so.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/game_state.h"
#include "game/core/safe_numbers.h"

namespace Tolvar::ExtensionMethods {

namespace {

// Indexed by the number of full three-digit groups after the leading one: 1 is thousands, 2 is
// millions. The 23 entries reach 69 digits; a longer number gets the fallback text.
constexpr const char* kSuffixes[] = {"",   "K",  "M",  "B",  "T",  "AA", "AB", "AC", "AD", "AE", "AF", "AG",
                                     "AH", "AI", "AJ", "AK", "AL", "AM", "AN", "AO", "AP", "AQ", "AR"};
constexpr std::size_t kSuffixCount = sizeof(kSuffixes) / sizeof(kSuffixes[0]);

std::string Rounded(float x) { return std::to_string(SafeNumbers::RoundToInt32(x)); }

std::int32_t ClampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// Works from the text's length and never parses it, so the input has to be plain decimal digits
// without separators or leading zeros.
std::string GetBigNumWithPrefix(std::string_view s) {
    if (s.empty()) return "-1";
    // A negative amount shows its magnitude with the sign in front ("-1.23 K").
    std::string sign;
    // The size test keeps a lone "-" as it is, so the text is never empty below, where g -= 1
    // would wrap.
    if (s.front() == '-' && s.size() > 1) {
        sign = "-";
        s.remove_prefix(1);
    }
    const std::size_t n = s.size();
    std::size_t g = n / 3;
    std::size_t h = n % 3;
    // A length divisible by three has a full leading group. "123456" gives g = 2 and h = 0,
    // corrected to 1 and 3, hence "123.45 K".
    if (h == 0) {
        g -= 1;
        h = 3;
    }
    std::string out = sign;
    out.append(s.substr(0, h));
    if (n > 3) {
        out += '.';
        out.append(s.substr(h, 2));
    }
    out += ' ';
    out += g < kSuffixCount ? kSuffixes[g] : " o_O";
    return out;
}

std::string GetRemainedTime(float t) {
    // NaN fails every comparison below and would otherwise reach the last return.
    if (std::isnan(t)) t = 0;
    if (t <= 5) return Rounded(t) + "s";
    // The limits are exclusive, so an exact boundary stays in the smaller unit: 86400 gives "24h
    // 0m", 3600 gives "60m" and 60 gives "60s".
    if (t > DaySeconds) {
        return std::to_string(SafeNumbers::FloorToInt32(t / DaySeconds)) + "d " +
               Rounded(std::fmod(t, DaySeconds) / HourSeconds) + "h";
    }
    if (t > HourSeconds) {
        return std::to_string(SafeNumbers::FloorToInt32(t / HourSeconds)) + "h " +
               Rounded(std::fmod(t, HourSeconds) / MinSeconds) + "m";
    }
    if (t > MinSeconds) return Rounded(t / MinSeconds) + "m";
    // Rounded to the nearest ten seconds: 44 gives "40s", 57 gives "60s".
    return std::to_string(SafeNumbers::RoundToInt32(t / 10) * 10) + "s";
}

void LoadSpriteAsync(engine::Image* I, const std::string& Address) {
    // Addresses made from an item's type and id are only looked up in the catalogue; one it
    // does not hold keeps the authored picture, quietly.
    if (!I || !engine::Assets::FindSprite(Address)) return;
    // The callback can run after this function has returned, so it holds a Ref and tests it before
    // writing to the image.
    engine::Ref<engine::Image> image(I);
    engine::Assets::LoadSpriteAsync(Address, [image](std::optional<engine::Sprite> sprite) {
        if (sprite && image) image->sprite = sprite->id;
    });
}

const char* BoxType(std::int32_t Index) {
    static constexpr const char* names[] = {
        Constants::ResUIDs::COMMON_BOX, Constants::ResUIDs::UNCOMMON_BOX,  Constants::ResUIDs::RARE_BOX,
        Constants::ResUIDs::EPIC_BOX,   Constants::ResUIDs::LEGENDARY_BOX, Constants::ResUIDs::MYSTERY_BOX,
    };
    // The bound 5 is the last index of the table and has to grow with it.
    return names[std::clamp(Index, 0, 5)];
}

FCard::ERarity GetRarity(std::string_view CardUID) {
    // Without an underscore the whole id is compared. Matching the full word keeps "UNCOMMON" from
    // passing as "COMMON".
    const std::size_t cut = CardUID.rfind('_');
    const std::string_view last = cut == std::string_view::npos ? CardUID : CardUID.substr(cut + 1);
    for (const FCard::ERarity rarity :
         {FCard::ERarity::COMMON, FCard::ERarity::UNCOMMON, FCard::ERarity::RARE, FCard::ERarity::LEGENDARY})
        if (last == RarityName(rarity)) return rarity;
    return FCard::ERarity::COMMON;
}

bool IsValid(const GameState* GState) { return GState && GState->Items && GState->BNums; }

std::int32_t LevelFromPercent(std::int32_t Percent, std::int32_t HighestLevel) {
    // 25 percent of 10 is 2.5, which rounds to the even 2; 0 percent gives 0 and is raised to 1.
    const float level = static_cast<float>(Percent) / 100.f * static_cast<float>(HighestLevel);
    return std::max(1, SafeNumbers::RoundToInt32(level));
}

std::vector<engine::Vector2Int> MinMaxRewardAmount(const ZarnPlugin::GachaMultiBox* MultiBox,
                                                   const ZarnPlugin::GachaConfigSO& Config) {
    std::vector<engine::Vector2Int> ranges;
    if (!MultiBox) return ranges;
    for (const ZarnPlugin::Item& entry : MultiBox->GachaBoxes) {
        // A box that is found but has no rewards keeps these starting values too.
        std::int64_t least = 999999, greatest = 0;
        if (const ZarnPlugin::BoxData* box = Config.Get(entry.UID)) {
            for (const ZarnPlugin::GachaItem& reward : box->RewardsList) {
                least = std::min<std::int64_t>(least, reward.Item.Amount);
                greatest = std::max<std::int64_t>(greatest, reward.Item.MaxAmount);
            }
        }
        // Rewards of 5 to 10 and 3 to 8 with a count of 2 to 4 give (3 * 2, 10 * 4) = (6, 40). The
        // products are 64-bit, so 999999 * 3000 is clamped to the int32 maximum instead of
        // overflowing.
        ranges.push_back({ClampToInt32(least * entry.Amount), ClampToInt32(greatest * entry.MaxAmount)});
    }
    return ranges;
}

std::optional<std::vector<engine::Vector2Int>> MultiBoxMinMaxRewardAmount(std::string_view MultiBoxUID) {
    const ZarnPlugin::GachaConfigSO* config = Configs::Exist() ? Configs::I().GachaData.get() : nullptr;
    // No configuration gives nullopt, while a null multi-box from a present one gives an empty
    // list.
    if (!config) return std::nullopt;
    return MinMaxRewardAmount(config->GetMultiBox(MultiBoxUID), *config);
}

}  // namespace Tolvar::ExtensionMethods
