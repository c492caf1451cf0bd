/*
 * Holds item type names, preference keys and language numbers as compile-time constants.
 */
#pragma once
// The framework's fixed names.

namespace ZarnPlugin::Constants {

namespace ItemTypes {
// IsLootBox compares with its own literal of this text, so the two must change together.
inline constexpr char LootBox[] = "LootBox";
inline constexpr char Resource[] = "Resource";
}  // namespace ItemTypes

// Values stored under a key are no longer found once its text changes.
struct UserPrefKeys {
    static constexpr const char* Lang = "Lang";
    static constexpr const char* VisitedTime = "VisitedTime";
    static constexpr const char* LastActiveTime = "LastActiveTime";
    static constexpr const char* UserEKey = "MB280XGHJ";
    static constexpr const char* Vibration = "VibrOnOff";
    static constexpr const char* Sounds = "SFXOnOff";
};

// NUM equals the number of languages as long as it stays last and the values run on from 0.
enum class Lang : int { en = 0, ru = 1, NUM = 2 };

}  // namespace ZarnPlugin::Constants
