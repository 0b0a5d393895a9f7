#pragma once
// PuzzleBestRecords: what each finished puzzle earned at its best, kept in "puzzle_records.json"
// in the persistent data folder: the most stars, and the shortest play time at each size. The
// file lives beside the progress records, so a replay (which clears the progress) keeps them. A
// file that is not valid JSON is kept as ".bad" and read as empty. Main thread only;
// ResetProcessState() forgets what memory holds.

#include <optional>
#include <string>

namespace pellamo {

class PuzzleBestRecords {
public:
    /// Name of the records file in the persistent data folder.
    static constexpr const char* kFileName = "puzzle_records.json";

    /// What one finish earned, and the best time before it at that size (if any).
    struct Finish {
        int stars = 0;
        int seconds = 0;
        std::optional<int> previousBestSecs;
    };

    /// The stars a board of `piecesPerSide` earns: 1 up to 36 pieces, 2 up to 144, 3 above.
    static int StarsForSize(int piecesPerSide);
    /// Records a finish of `id` at `piecesPerSide` after `seconds` of play and writes the file
    /// (queued for the background writer); answers what it earned.
    static Finish RecordFinish(const std::string& id, int piecesPerSide, int seconds);
    /// The most stars `id` has earned (0: never finished).
    static int BestStars(const std::string& id);
    /// The shortest play time of `id` at `piecesPerSide`, if it was ever finished at that size.
    static std::optional<int> BestSeconds(const std::string& id, int piecesPerSide);
    /// Forgets what memory holds, so the next query reads the file again (after a sync wrote it).
    static void Forget();
};

} // namespace pellamo
