#pragma once
// CellObjGenerator: picks the variant of a cell-holder template for a footprint, so the
// decoration on a board does not repeat one look.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Tolvar {

class CellObjGenerator : public engine::Component {
public:
    // For a footprint of A cells, CellAmount[A - 1] variants exist.
    std::vector<int> CellAmount;

    // UID + "_{x}x{y}" + "_" + a variant number, such as CellHolder_1x1_2; absent (with
    // "Wrong Size! {0} for {1}") when the footprint's area has no entry.
    [[nodiscard]] std::optional<std::string> GetName(const std::string& UID, engine::Vector2Int Size) const;
};

}  // namespace Tolvar
