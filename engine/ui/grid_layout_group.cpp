/*
 * Places children in equal cells and reports the size such a grid asks for. PreferredSize and
 * Arrange each turn the constraint into column and row counts; a Flexible grid derives them from
 * its own current size through FittingCells. Arrange then aligns the block of used cells and maps
 * each child's index to a cell.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// floor(v) as an int in [lo, hi]; NaN reads as lo.
int FloorIn(float v, int lo, int hi) {
    // The negated test also catches NaN, and both bounds are tested before the cast, because
    // converting a float outside int's range is undefined.
    if (!(v >= static_cast<float>(lo))) return lo;
    if (v >= static_cast<float>(hi)) return hi;
    return static_cast<int>(std::floor(v));
}
// Rounds up: 7 children in 3 columns give 9 / 3, or 3 rows.
int CeilDiv(int n, int d) { return d > 0 ? (n + d - 1) / d : n; }
}  // namespace

void GridLayoutGroup::AppendSettings(std::vector<double>& key) const {
    key.insert(key.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<double>(startCorner),
                           static_cast<double>(startAxis), static_cast<double>(constraint),
                           static_cast<double>(constraintCount)});
}

int GridLayoutGroup::FittingCells(int axis, int count) const {
    const float cell = axis == 0 ? cellSize.x : cellSize.y;
    const float gap = axis == 0 ? spacing.x : spacing.y;
    const float room = (axis == 0 ? OwnSize().x : OwnSize().y) - PaddingOnAxis(axis);
    if (!(cell + gap > 0)) return std::max(1, count);
    // A run has one gap fewer than cells, so a gap is added to the room: 320 units with cells of
    // 100 and gaps of 10 give 330 / 110, or 3. The 0.001 keeps rounding from losing a cell that
    // fits exactly.
    return FloorIn((room + gap + 0.001f) / (cell + gap), 1, std::max(1, count));
}

Vector2 GridLayoutGroup::PreferredSize() const {
    const int n = static_cast<int>(Children().size());
    const int fixed = std::max(1, constraintCount);
    int columns = 0, rows = 0;
    switch (constraint) {
        case Constraint::FixedColumnCount: columns = fixed; rows = CeilDiv(n, fixed); break;
        case Constraint::FixedRowCount: rows = fixed; columns = CeilDiv(n, fixed); break;
        case Constraint::Flexible:
            columns = FittingCells(0, n);
            rows = CeilDiv(n, columns);
            break;
    }
    const auto extent = [](int cells, float cell, float gap) {
        // No cells take no room; without the test they would give minus one gap.
        return cells > 0 ? static_cast<float>(cells) * (cell + gap) - gap : 0.f;
    };
    return {extent(columns, cellSize.x, spacing.x) + PaddingOnAxis(0), extent(rows, cellSize.y, spacing.y) + PaddingOnAxis(1)};
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const int fixed = std::max(1, constraintCount);
    int countX = 1, countY = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount: countX = fixed; countY = CeilDiv(n, fixed); break;
        case Constraint::FixedRowCount: countY = fixed; countX = CeilDiv(n, fixed); break;
        case Constraint::Flexible: countX = FittingCells(0, n); countY = FittingCells(1, n); break;
    }
    const bool byRows = startAxis == StartAxis::Horizontal;
    const int perRun = std::max(1, byRows ? countX : countY);
    // Runs that stay empty are left out of the aligned block: five children filled by column in
    // four fixed columns go two to a run, so three columns are used.
    const int usedX = byRows ? std::clamp(countX, 1, n) : std::clamp(countX, 1, CeilDiv(n, perRun));
    const int usedY = byRows ? std::clamp(countY, 1, CeilDiv(n, perRun)) : std::clamp(countY, 1, n);

    const Vector2 required{static_cast<float>(usedX) * cellSize.x + static_cast<float>(usedX - 1) * spacing.x,
                           static_cast<float>(usedY) * cellSize.y + static_cast<float>(usedY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int x = byRows ? i % perRun : i / perRun;
        int y = byRows ? i / perRun : i % perRun;
        // Mirrors within the used cells, so with three columns index 0 lands in column 2.
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        RectTransform& c = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(c, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(c, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

}  // namespace engine
