/*
 * Ranks the tray's pieces by sorting their indices, leaving the entries untouched.
 */
#include "handling/TrayOrder.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace pellamo {

std::vector<std::size_t> TrayOrder(const std::vector<TrayEntry>& entries) {
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    auto key = [&entries](std::size_t i) {
        const TrayEntry& e = entries[i];
        // Tuples compare left to right and false sorts before true, hence !e.edge. std::sort is
        // not stable, so the cell settles ties.
        return std::tuple(!e.edge, e.colour.grey, e.colour.grey ? e.colour.lightness : e.colour.hue, e.cell);
    };
    std::sort(order.begin(), order.end(), [&key](std::size_t a, std::size_t b) { return key(a) < key(b); });
    return order;
}

} // namespace pellamo
