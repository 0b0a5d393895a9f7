/*
 * Fits the grid's cells to the width of its node. The column count comes from the screen's shape,
 * the cell size from the node's own width, and both are worked out again on each size change.
 */
#include "menus/PellamoMenuLayoutAdjust.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Screen.h"
#include "platform/ui/GridLayoutGroup.h"

namespace pellamo {

int PellamoMenuLayoutAdjust::ColumnsFor(int width, int height) const {
    if (width <= 0) return 2;
    // A 1080 × 1920 screen gives 1.78 and so two columns; a ratio equal to row3aspect still gives
    // three.
    return static_cast<float>(height) / static_cast<float>(width) > row3aspect ? 2 : 3;
}

void PellamoMenuLayoutAdjust::Start() {
    Adjust();
}

void PellamoMenuLayoutAdjust::OnRectTransformDimensionsChange() {
    Adjust();
}

void PellamoMenuLayoutAdjust::Adjust() {
    auto* grid = GetComponent<platform::GridLayoutGroup>();
    if (!grid) return;
    const int columns = ColumnsFor(platform::Screen::width(), platform::Screen::height());
    const float n = static_cast<float>(columns);
    // The width holds n cells and n + 1 gaps of spacingK cells each. For 1000 wide and three
    // columns, 1000 / 3.24 gives cells of about 308.6 and gaps of 18.5; the margin is rounded to
    // 19.
    const float c = node().rect().width / (spacingK * (n + 1.0f) + n);
    const float space = c * spacingK;
    const float margin = static_cast<float>(platform::RoundToEven(space));
    // The grid's own change notification comes back here; only real changes dirty the layout.
    if (grid->cellSize == platform::Vector2{c, c} && grid->spacing == platform::Vector2{space, space} &&
        grid->padding.left == margin && grid->padding.top == margin && grid->constraintCount == columns &&
        grid->constraint == platform::GridLayoutGroup::Constraint::FixedColumnCount)
        return;
    grid->cellSize = {c, c};
    grid->spacing = {space, space};
    grid->padding = {margin, margin, margin, margin};
    grid->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->SetDirty();
}

} // namespace pellamo
