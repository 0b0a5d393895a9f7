#pragma once
// Lock vectors for tests: straight on the border, random connectors (±1…±7) opposite on every
// shared edge. Index x + y · columns, row 0 at the bottom.

#include <random>
#include <vector>

#include "pieceimage/PieceLocks.h"

namespace pellamo::test {

inline std::vector<PieceLocks> MakeTestLocks(int columns, int rows, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, 13);
    auto connector = [&] {
        const int v = pick(random) - 7;
        return static_cast<float>(v >= 0 ? v + 1 : v);
    };
    std::vector<PieceLocks> locks(static_cast<std::size_t>(columns * rows));
    auto at = [&](int x, int y) -> PieceLocks& { return locks[static_cast<std::size_t>(x + y * columns)]; };
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            PieceLocks& l = at(x, y);
            if (x > 0) l.x = -at(x - 1, y).z;
            if (y > 0) l.w = -at(x, y - 1).y;
            if (x < columns - 1) l.z = connector();
            if (y < rows - 1) l.y = connector();
        }
    }
    return locks;
}

} // namespace pellamo::test
