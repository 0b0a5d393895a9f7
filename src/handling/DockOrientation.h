#pragma once
// DockOrientation: how the dock controls of the dock area are arranged.

namespace pellamo {

/// `Vertical`: each dock control is a column, columns stand side by side; `Horizontal`: each is
/// a row that scrolls sideways, rows are stacked. The dock area's thickness is its width for
/// `Vertical` and its height for `Horizontal`.
enum class DockOrientation { Vertical = 0, Horizontal = 1 };

} // namespace pellamo
