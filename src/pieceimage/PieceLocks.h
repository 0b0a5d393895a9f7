#pragma once
// PieceLocks: the shape of a piece's four edges (x left, y top, z right, w bottom). 0 is a straight
// outer edge; ±1…±7 is a connector whose sign picks tab (+) or blank (−) and whose magnitude picks
// the connector's cut. Two pieces sharing an edge carry exact opposites on it.

namespace pellamo {

struct PieceLocks {
    float x = 0; ///< left edge, shared with column − 1
    float y = 0; ///< top edge, shared with row + 1
    float z = 0; ///< right edge, shared with column + 1
    float w = 0; ///< bottom edge, shared with row − 1
    friend bool operator==(const PieceLocks&, const PieceLocks&) = default;
};

} // namespace pellamo
