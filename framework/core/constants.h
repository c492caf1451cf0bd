#pragma once
// The framework's fixed names.

namespace ZarnPlugin::Constants {

namespace ItemTypes {
inline constexpr char LootBox[] = "LootBox";
inline constexpr char Resource[] = "Resource";
}  // namespace ItemTypes

}  // namespace ZarnPlugin::Constants
