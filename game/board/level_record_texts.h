#pragma once
// The texts inside board object records: which UID each kind is saved under, and how the
// values in AdditionalData are written and read back. Numbers are written the same way on every
// machine, whatever its locale, so a save moves between devices unchanged.

#include <optional>
#include <string>
#include <string_view>

#include "framework/numbers/mpz_fwd.h"
#include "game/board/building_state.h"
#include "game/board/obstacle_type.h"

namespace Tolvar {

// Every UID a board object record may carry. Anything else in a saved map is not ours.
[[nodiscard]] bool IsBoardObjectUID(std::string_view UID);

// HARD, ELIXIR, BOX and EGG have their own records; SOFT, TIME and anything else save as soft.
[[nodiscard]] const char* GetObstacleUID(EObstacleType Type);
// An item pickup is saved by what it holds: "HARD", "ELIXIR", or any other item as a loot box.
[[nodiscard]] const char* GetItemPickupUID(std::string_view ItemUID);

// The member's name ("PRODUCTION"); a value without a name is written as its number.
[[nodiscard]] std::string GetBuildingStateText(EBuildingState State);
// Member names only, exact case.
[[nodiscard]] std::optional<EBuildingState> ParseBuildingStateText(std::string_view Text);

[[nodiscard]] const char* GetBoolText(bool Value);  // "True" / "False"
// "True" or "False" in any letter case.
[[nodiscard]] std::optional<bool> ParseBoolText(std::string_view Text);

// A fraction in its shortest decimal form ("0.4", "1").
[[nodiscard]] std::string GetProgressText(float Progress);
// The whole text as a finite float; nothing otherwise (nan and inf included).
[[nodiscard]] std::optional<float> ParseProgressText(std::string_view Text);
// The same, limited to 0..1.
[[nodiscard]] std::optional<float> ParseProgressText01(std::string_view Text);

// The progress an obstacle's record keeps. A restored obstacle that has not resumed work yet
// still holds its saved progress, so the larger of the two is what was done. Nothing when no
// work was done. The covering obstacle of a locked building also caps it at 1.
[[nodiscard]] std::optional<std::string> GetObstacleProgressEntry(float ProgressPercent, float SavedProgressPercent);
[[nodiscard]] std::optional<std::string> GetCoveringObstacleProgressEntry(float ProgressPercent,
                                                                         float SavedProgressPercent);

// Plain decimal digits with an optional leading minus; nothing for any other text.
[[nodiscard]] std::optional<mpz_class> ParseBigIntegerText(std::string_view Text);

}  // namespace Tolvar
