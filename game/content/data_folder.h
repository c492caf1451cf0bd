#pragma once
// What a data folder must hold before the game may start: the sprite and sound catalogues, every
// configuration asset and every language file. Without them the game would run on magenta
// squares and raw text ids, and its first save would write levels it never read. A single
// sprite or sound missing is only a log line when it is asked for.

#include <string>
#include <vector>

namespace Tolvar::Content {

// Relative to the data folder, in the order they are reported.
[[nodiscard]] std::vector<std::string> RequiredDataFiles();
// Those of them the data folder lacks: absent, not a file, or not readable.
[[nodiscard]] std::vector<std::string> MissingDataFiles();
// One line naming the data folder and what it lacks; empty when it lacks nothing.
[[nodiscard]] std::string DescribeMissingData();

}  // namespace Tolvar::Content
