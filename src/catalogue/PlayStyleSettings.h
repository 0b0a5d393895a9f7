#pragma once
// PlayStyleSettings: the difficulty screen's choices for new boards that are not a size: whether
// pieces start turned ("RotatePieces", 0 or 1) and the cut of their connectors ("CutStyle", the
// style's name). A started board keeps its own choices in its save file.

#include "pieceimage/PieceCut.h"

namespace pellamo {

class PlayStyleSettings {
public:
    static constexpr const char* kRotateKey = "RotatePieces";
    static constexpr const char* kCutKey = "CutStyle";

    /// Whether new boards start with turned pieces (default off).
    static bool RotatePieces();
    /// Stores the switch and flushes the store.
    static void SetRotatePieces(bool on);
    /// The cut of new boards; an unknown stored name is logged and reads as the classic cut.
    static CutStyle Cut();
    /// Stores the cut by name and flushes the store.
    static void SetCut(CutStyle style);
};

} // namespace pellamo
