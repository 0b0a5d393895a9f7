#pragma once
// PuzzleSaver: the in-progress save file of one puzzle, a JSON document listing every piece at
// home, every piece lying loose on the board, every group with its pieces, and the lock vector of
// every piece. The board decides when to save and restores from it (JigsawPuzzleControl's
// LoadPuzzle); this record only builds, writes, reads and checks the document. Files are written
// through platform::FileIO's atomic write, so a failed write leaves the previous file whole.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "pieceimage/PieceCut.h"
#include "pieceimage/PieceLocks.h"
#include "platform/core/Geometry.h"
#include "platform/io/FileWriteQueue.h"

namespace pellamo {

class JigsawPuzzleControl;
class JigsawPuzzleGroup;
class JigsawPuzzlePart;

class PuzzleSaver {
public:
    /// Whole-number pair of the file ("dimention", "location").
    struct Vector2Int {
        int x = 0;
        int y = 0;
        friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
    };

    /// Entry kinds as written in "kind" (the names are the file format's own).
    enum class Kind { puzzlePart = 0, pozzleGroup = 1 };

    /// One entry: a piece (with its cell) or a group (with its pieces as child entries).
    struct PuzzleData {
        std::string name;
        /// The stored kind; any value is kept so a reader can report the unknown ones.
        int kind = static_cast<int>(Kind::puzzlePart);
        /// A piece's grid cell; (0, 0) for a group. An unreadable cell reads as (-1, -1).
        Vector2Int location;
        /// Anchored position; a missing or non-numeric coordinate reads as NaN.
        platform::Vector2 position;
        /// A group's pieces; empty for a piece.
        std::vector<PuzzleData> childPuzzleParts;
    };

    /// The file's own name (last component of its path).
    std::string Name;
    /// Grid size: columns, rows.
    Vector2Int dimention;
    /// The pieces at home.
    std::vector<PuzzleData> puzzlePartsAtHome;
    /// The loose pieces and the groups.
    std::vector<PuzzleData> puzzlePartsMoving;
    /// Lock vector of every piece, rows bottom to top, each row left to right.
    std::vector<PieceLocks> puzzlePartLocksList;
    /// The waiting pieces' cells in their tray order (SavedDockOrder); empty in older files.
    std::vector<int> dockOrder;
    /// The board's cut ("cutStyle" and "cutSeed"; files without them, and unknown names, read as
    /// the classic cut). Written only for another cut, so a classic board's file is as it was.
    PieceCut cut = {};
    /// Whether the board turns its pieces ("rotatePieces"; missing reads false).
    bool rotatePieces = false;
    /// Each piece's turn clockwise in degrees, in the order of the lock list ("puzzlePartTurns";
    /// missing, or a list of the wrong length, reads as every piece upright). Written only with
    /// rotatePieces or a turned piece.
    std::vector<int> puzzlePartTurns;

    /// Builds the document of `board` and writes it atomically over `path`, now or queued for the
    /// background writer, which then also turns the record taken here into text (logs
    /// "SaveToJsonFile: " and the path); false (logged) on any error, the old file then stays.
    /// `done` (when set) is told the outcome once, on the main thread.
    static bool SaveToJsonFile(const JigsawPuzzleControl& board, const std::string& path,
                               platform::WriteMode mode = platform::WriteMode::Now, platform::WriteDone done = {});
    /// The document of `board` as indented JSON text, "Name" being `name`.
    static std::string SaveToJsonString(const JigsawPuzzleControl& board, const std::string& name);
    /// Builds the record of `board` (what SaveToJsonString serialises).
    /// True for a piece on the finger over the trays (docked again on release or restore).
    static bool IsHeldOverTheTrays(const JigsawPuzzleControl& board, const JigsawPuzzlePart& part);
    static PuzzleSaver FromBoard(const JigsawPuzzleControl& board, const std::string& name);
    /// Reads and parses `path` (logs "LoadFromJsonFile: " and the path); none (logged) when the
    /// file is missing, unreadable or not a save document.
    static std::optional<PuzzleSaver> LoadFromJsonFile(const std::string& path);
    /// Parses document text; none when it is not JSON or its top level is not a save document.
    /// Malformed entries are kept in a form the restore rejects (cell (-1, -1), NaN position);
    /// bare NaN and Infinity tokens read as missing numbers.
    static std::optional<PuzzleSaver> FromJsonString(const std::string& text);

    /// Appends the home entry of `part` (its cell, position (0, 0)).
    void AddPuzzlePartHome(const JigsawPuzzlePart& part);
    /// Appends the entry of a loose `part` (its cell and anchored position) to `list`.
    static void AddPuzzlePartToList(const JigsawPuzzlePart& part, std::vector<PuzzleData>& list);
    /// Appends the entry of `group` with one child entry per piece in the group's own order.
    void AddPuzzleGroup(const JigsawPuzzleGroup& group);

    /// The document in the file's key order.
    nlohmann::ordered_json ToJson() const;
    /// True when the lock list can shape an n × n grid: n × n entries, whole numbers in −7…7,
    /// straight outer edges and opposite values on every shared edge.
    bool HasUsableLocks(int n) const;
    /// True when some entry could put a piece of an n x n grid on the board: a home entry on the
    /// grid, a loose one on the grid with a finite position, or a group with such a member.
    bool PlacesAnyPiece(int n) const;
};

} // namespace pellamo
