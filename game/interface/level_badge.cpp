/*
 * Writes the number from the Level callback into the label once both are set.
 */
#include "game/interface/level_badge.h"

#include <string>

#include "engine/ui/text.h"

namespace Tolvar {

void LevelBadge::Start() { Refresh(); }

void LevelBadge::Refresh() {
    if (Label && Level) Label->text = std::to_string(Level());
}

}  // namespace Tolvar
