#pragma once
// PuzzleProgressSaver: the process-wide progress records, one per started puzzle, kept in
// "puzzle_progress.json" in the persistent data folder and rewritten whole on every change.
// A file that is not valid JSON is read as empty and kept beside as ".bad"; a file that exists
// but cannot be read is never overwritten (the load is retried on the next query). Main thread
// only; ResetProcessState() forgets the records in memory.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/PuzzleFilter.h"
#include "catalogue/PuzzleProgressData.h"
#include "platform/io/FileWriteQueue.h"

namespace pellamo {

class PuzzleProgressSaver {
public:
    /// Name of the progress file in the persistent data folder.
    static constexpr const char* kFileName = "puzzle_progress.json";
    /// Gives "now" for new records; tests pin it.
    using Clock = std::function<LocalTimestamp()>;

    /// The records of a file in the file's order, each id once.
    using Records = std::vector<std::pair<std::string, PuzzleProgressData>>;

    /// Parses the file's text into `out` the way Load does (a repeated id keeps its last value,
    /// listed once; blank text and null are no records); false when the text is not valid JSON,
    /// nests too deeply, is not an object or holds a bad record (the good ones are still in `out`).
    static bool ParseRecords(const std::string& text, Records& out);
    /// Reads the file once per process (again after a read error); every query calls it.
    static void EnsureLoaded();
    /// Ids of the records that match `filter`, most recently updated first (equal times keep
    /// the file's order); empty for a value outside the enumeration.
    static std::vector<std::string> GetPuzzleIds(PuzzleFilter filter);
    /// The record of `id`, if any.
    static std::optional<PuzzleProgressData> GetPuzzleProgressData(const std::string& id);
    /// The record of the current puzzle, if any.
    static std::optional<PuzzleProgressData> GetPuzzleProgressData();
    /// The record's Progress, or 0 without a record.
    static int GetPuzzleProgress(const std::string& id);
    /// The same for the current puzzle.
    static int GetPuzzleProgress();
    /// The record's ColumnCount, or 0 (logged) without a record; a record that is not square is
    /// logged and still answers ColumnCount.
    static int GetPuzzlePiecesPerSide(const std::string& id);
    /// The same for the current puzzle.
    static int GetPuzzlePiecesPerSide();

    /// Writes the record of `id` (progress not 0) or removes it and deletes the puzzle's save file
    /// (progress 0), then saves the file as `mode` and `done` say (see Save); false when the file
    /// could not be written (a queued write answers true and reports its failure to `done`).
    static bool SetPuzzleProgress(const std::string& id, int columnCount, int rowCount, int progress,
                                  int puzzleTimeSecs, platform::WriteMode mode = platform::WriteMode::Now,
                                  platform::WriteDone done = {});
    /// The same with columnCount = rowCount = piecesPerSide.
    static bool SetPuzzleProgress(const std::string& id, int piecesPerSide, int progress, int puzzleTimeSecs,
                                  platform::WriteMode mode = platform::WriteMode::Now, platform::WriteDone done = {});
    /// The same for the current puzzle at the current PuzzlePiecesPerSide setting.
    static bool SetPuzzleProgress(int progress, int puzzleTimeSecs);

    /// The save-file name of a puzzle: id + "_" + columns + "x" + columns + ".json" (the row count
    /// does not enter the name).
    static std::string GetPuzzleSaveFileName(const std::string& id, int columnCount, int rowCount);
    /// The save-file path: the persistent data folder + "/" + the name above; "" without a data
    /// folder or for an id that is not a plain file stem (empty, or holding a "/", "\\" or "..").
    static std::string GetPuzzleSaveFileNamePath(const std::string& id, int columnCount, int rowCount);

    /// Reads the whole file now (replacing the records in memory); false after a read error.
    static bool Load();
    /// Writes every record (indented) over the file atomically, now or queued for the background
    /// writer; false (logged) on failure or while the existing file could not be read. `done`
    /// (when set) is told the outcome once, on the main thread (FileWriteQueue::WriteBuilt).
    static bool Save(platform::WriteMode mode = platform::WriteMode::Now, platform::WriteDone done = {});
    /// Drops the records held in memory (and changes waiting for an unreadable file), so the next
    /// query reads the file again, as a new run of the game does.
    static void Forget();
    /// The progress file's path ("" when there is no data folder).
    static std::string FilePath();
    /// Sets the source of "now" (null restores the system clock).
    static void SetClock(Clock clock);
};

} // namespace pellamo
