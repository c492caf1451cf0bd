/*
 * Turns a footprint into a template name by looking up the variant count for its area and picking
 * one of the variants at random.
 */
#include "game/board/cell_obj_generator.h"

#include <fmt/format.h>

#include <climits>
#include <cstdint>

#include "engine/log.h"
#include "engine/random.h"

namespace Tolvar {

std::optional<std::string> CellObjGenerator::GetName(const std::string& UID, engine::Vector2Int Size) const {
    // Multiplied in 64 bits so large sizes cannot overflow; 2x3 gives index 5, while a zero area
    // gives -1 and is refused.
    const std::int64_t index = std::int64_t{Size.x} * Size.y - 1;
    if (index < 0 || index >= static_cast<std::int64_t>(CellAmount.size())) {
        engine::Debug::LogError(fmt::format("Wrong Size! {0} for {1}", index, UID), this);
        return std::nullopt;
    }
    // A count of 0 (or less) leaves only variant 0.
    const int variants = CellAmount[static_cast<std::size_t>(index)];
    const int variant = variants > 0 ? engine::Random::Range(0, variants) : 0;
    return UID + fmt::format("_{0}x{1}", Size.x, Size.y) + "_" + std::to_string(variant);
}

}  // namespace Tolvar
