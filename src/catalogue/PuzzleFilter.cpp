/*
 * Maps a progress filter to fixed text for log lines, falling back to the number for unlisted
 * values.
 */
#include "catalogue/PuzzleFilter.h"

namespace pellamo {

std::string PuzzleFilterName(PuzzleFilter filter) {
    switch (filter) {
    case PuzzleFilter::Completed: return "Completed";
    case PuzzleFilter::InProgress: return "InProgress";
    case PuzzleFilter::All: return "All";
    }
    return std::to_string(static_cast<int>(filter));
}

} // namespace pellamo
