#pragma once
// The biggest board the game makes, for the frame benchmarks: generated level 100 with the unit
// limit reached and every mine unlocked, producing and automated. Boards with more rows come
// from a copy of the data folder whose generated levels are that many times taller.

#include <filesystem>
#include <memory>

#include "engine/time/clock.h"

namespace Tolvar {
class GameMode;
}

namespace benchsupport {

inline constexpr float Dt = 1.f / 30.f;

struct BoardCounts {
    int units = 0;
    int mines = 0;
    std::size_t objects = 0;
};

// The shipped data folder, or a copy of it whose generated levels have `rows` times the rows.
[[nodiscard]] std::filesystem::path DataFolder(int rows = 1);

// A fresh process: no objects, an empty store, the game's content registered.
std::shared_ptr<engine::ManualClock> FreshRun(const std::filesystem::path& data = DataFolder());
void Step(engine::ManualClock& clock);

// The loop's own cost per frame with nothing in the scene.
[[nodiscard]] double EmptyFrameSeconds(int frames);

// The full board in play, settled; null when the level did not start.
Tolvar::GameMode* FullBoard(engine::ManualClock& clock, BoardCounts& counts);

}  // namespace benchsupport
