#pragma once
// SavedDockOrder: the order of the waiting pieces as the save file keeps it ("dockOrder": the
// cell indices x + y * columns). The trays are read across, first docks of every tray, then the
// second ones, and so on, which is the order the docks are dealt out again on restore, so a
// sorted board comes back sorted. A file without the list (or with entries that name no waiting
// piece) docks the rest in a shuffled order, as before.

#include <vector>

#include "platform/core/Ref.h"

namespace pellamo {

class JigsawPuzzleControl;
class JigsawPuzzlePart;

class SavedDockOrder {
public:
    /// The cells of the pieces in `board`'s trays, read across the trays.
    static std::vector<int> Of(const JigsawPuzzleControl& board);
    /// Moves the pieces `order` names to the front of `parts`, in that order; the others keep
    /// their order after them. Cells off the grid or named twice are skipped.
    static void Apply(std::vector<platform::Ref<JigsawPuzzlePart>>& parts, const std::vector<int>& order);
};

} // namespace pellamo
