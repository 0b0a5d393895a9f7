#pragma once
// PuzzleSizes: the pieces per side the game offers; a stored size outside this list is not trusted.

#include <algorithm>
#include <iterator>

namespace pellamo {

struct PuzzleSizes {
    /// Sizes the difficulty selector offers, smallest first.
    static constexpr int kOffered[] = {4, 5, 6, 7, 8, 10, 12, 15, 20, 25, 30};
    /// True when `n` is one of the offered sizes.
    static constexpr bool IsOffered(int n) {
        return std::find(std::begin(kOffered), std::end(kOffered), n) != std::end(kOffered);
    }
    /// The offered size nearest `n`; of two as near, the smaller (the board with fewer pieces).
    static constexpr int Nearest(int n) {
        int best = kOffered[0];
        for (const int size : kOffered)
            if (Distance(size, n) < Distance(best, n)) best = size;
        return best;
    }

private:
    static constexpr long long Distance(int a, int b) { return a > b ? 0LL + a - b : 0LL + b - a; }
};

} // namespace pellamo
