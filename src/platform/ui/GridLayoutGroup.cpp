/*
 * Reports the size of a grid of equal cells and places the children in it. Axis 0 is width and
 * axis 1 is height; the width must be settled before the height is calculated, because a flexible
 * grid counts its rows from the node's current width. Placement on both axes waits for the height
 * pass, where SetCells works out the counts, aligns the block as a whole and then positions each
 * child.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/Node.h"

namespace platform {
namespace {
// Rounds up, so a part-filled line still counts: 7 children in lines of 3 give (7 + 2) / 3 = 3.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}
// How many cells of `cell` with `spacing` fit in `space` (at least one).
int Fit(float space, float cell, float spacing) {
    if (cell + spacing <= 0) return INT_MAX;
    // The last cell has no gap after it, so one spacing is added to the space. Cells of 100 with
    // spacing 10 in 320 give 330.001 / 110, so 3; the 0.001 keeps rounding from losing such an
    // exact fit.
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}
} // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    const int count = static_cast<int>(RectChildren().size());
    const int fixed = std::max(1, constraintCount);
    if (axis == 0) {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
        // ask for 4 columns.
        int minColumns = 1, preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        if (constraint == Constraint::FixedColumnCount) minColumns = preferredColumns = fixed;
        else if (constraint == Constraint::FixedRowCount) minColumns = preferredColumns = CeilDiv(count, fixed);
        const float step = cellSize.x + spacing.x;
        // Each step includes a gap, one more than the columns need, hence the spacing taken off.
        SetLayoutInputForAxis(padding.horizontal() + step * minColumns - spacing.x,
                              padding.horizontal() + step * preferredColumns - spacing.x, -1, 0);
        return;
    }
    int minRows;
    if (constraint == Constraint::FixedColumnCount) minRows = CeilDiv(count, fixed);
    else if (constraint == Constraint::FixedRowCount) minRows = fixed;
    else minRows = CeilDiv(count, Fit(node().rect().width - padding.horizontal(), cellSize.x, spacing.x));
    const float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
    // Cells need both counts, so everything is placed once the height pass runs.
    if (axis == 1) SetCells();
}

void GridLayoutGroup::SetCells() {
    const auto children = RectChildren();
    const int count = static_cast<int>(children.size());
    const Vector2 size = node().rect().size();
    const int fixed = std::max(1, constraintCount);
    int countX = 1, countY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        countX = fixed;
        if (count > countX) countY = CeilDiv(count, countX);
    } else if (constraint == Constraint::FixedRowCount) {
        countY = fixed;
        if (count > countY) countX = CeilDiv(count, countY);
    } else {
        countX = Fit(size.x - padding.horizontal(), cellSize.x, spacing.x);
        countY = Fit(size.y - padding.vertical(), cellSize.y, spacing.y);
    }
    const bool rowsFirst = startAxis == Axis::Horizontal;
    // Cells in one line along the fill direction before it wraps.
    const int perMain = std::max(1, rowsFirst ? countX : countY);
    const int n = std::max(1, count);
    // Counts are cut to the cells the children can occupy, so alignment ignores empty ones: 2
    // children in 4 fixed columns, rows first, are aligned as a block 2 wide.
    const int actualX = rowsFirst ? std::clamp(countX, 1, n) : std::clamp(countX, 1, CeilDiv(n, perMain));
    const int actualY = rowsFirst ? std::clamp(countY, 1, CeilDiv(n, perMain)) : std::clamp(countY, 1, n);
    const float startX = GetStartOffset(0, actualX * cellSize.x + (actualX - 1) * spacing.x);
    const float startY = GetStartOffset(1, actualY * cellSize.y + (actualY - 1) * spacing.y);
    const int corner = static_cast<int>(startCorner);
    for (int i = 0; i < count; ++i) {
        int x = rowsFirst ? i % perMain : i / perMain;
        int y = rowsFirst ? i / perMain : i % perMain;
        // Relies on the order of the Corner values: odd ones are on the right, and the last two
        // are at the bottom. With 3 columns, a right corner turns column 0 into 2.
        if (corner % 2 == 1) x = actualX - 1 - x;
        if (corner / 2 == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, startX + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(*children[i], 1, startY + (cellSize.y + spacing.y) * y, cellSize.y);
    }
    RememberSize();
}

} // namespace platform
