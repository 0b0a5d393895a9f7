/*
 * Flattens the trays into a list of cell indices, and later sorts a list of pieces by such a list.
 * Both directions identify a piece by its column plus its row times the column count, so a list
 * fits only a board with the same number of columns.
 */
#include "board/SavedDockOrder.h"

#include <algorithm>
#include <unordered_map>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "handling/JigsawDockManager.h"
#include "handling/PuzzlePartDock.h"
#include "handling/PuzzlePartDockControl.h"

namespace pellamo {

using platform::Ref;

std::vector<int> SavedDockOrder::Of(const JigsawPuzzleControl& board) {
    std::vector<int> order;
    const JigsawDockManager* manager = board.dockManager.Get();
    if (!manager || !manager->dockControls) return order;
    std::vector<std::vector<Ref<PuzzlePartDock>>> trays;
    for (const Ref<PuzzlePartDockControl>& control : *manager->dockControls) {
        trays.emplace_back();
        if (control) control->AddDocksToList(trays.back());
    }
    std::size_t longest = 0;
    for (const auto& tray : trays) longest = std::max(longest, tray.size());
    // Trays A, B, C and D, E are read as A, D, B, E, C; a tray that has run out is passed over.
    for (std::size_t i = 0; i < longest; ++i) {
        for (const auto& tray : trays) {
            if (i >= tray.size()) continue;
            const PuzzlePartDock* dock = tray[i].Get();
            const JigsawPuzzlePart* part = dock ? dock->puzzlePart.Get() : nullptr;
            // A piece counts only while its dock and it point at each other, so a dock that it has
            // left adds nothing.
            if (!part || dock->IsRemoving() || part->dock.Get() != dock) continue;
            order.push_back(part->posX + part->posY * board.columnCount());
        }
    }
    return order;
}

void SavedDockOrder::Apply(std::vector<Ref<JigsawPuzzlePart>>& parts, const std::vector<int>& order) {
    if (order.empty()) return;
    std::unordered_map<int, std::size_t> rank;
    // A repeated cell keeps its first rank and uses up no number: 7, 3, 7, 5 ranks 7 as 0, 3 as 1
    // and 5 as 2.
    for (const int cell : order) rank.emplace(cell, rank.size());
    const auto key = [&rank](const Ref<JigsawPuzzlePart>& part) {
        // Empty references and unnamed pieces get a rank above every listed one, and the stable
        // sort keeps their order at the end.
        if (!part) return rank.size();
        const auto it = rank.find(part->posX + part->posY * part->ColumnCount);
        return it == rank.end() ? rank.size() : it->second;
    };
    std::stable_sort(
        parts.begin(), parts.end(),
        [&key](const Ref<JigsawPuzzlePart>& a, const Ref<JigsawPuzzlePart>& b) { return key(a) < key(b); });
}

} // namespace pellamo
