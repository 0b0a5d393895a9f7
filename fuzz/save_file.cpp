// Fuzzes the in-progress save file's reader (PuzzleSaver::FromJsonString, what LoadFromJsonFile
// uses) and the checks the board's restore makes with it. A parsed document must survive the
// writer: written back and read again it is the same document, so nothing the reader accepts
// changes when the board next saves it.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "board/PuzzleSaver.h"
#include "catalogue/PuzzleSizes.h"
#include "support/FuzzSupport.h"

using fuzzsupport::Require;
using pellamo::PuzzleSaver;

namespace {

std::string Dump(const PuzzleSaver& saver) {
    return saver.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Every group's members are pieces (the file has no groups inside groups).
void CheckEntries(const std::vector<PuzzleSaver::PuzzleData>& entries) {
    for (const auto& entry : entries)
        for (const auto& child : entry.childPuzzleParts)
            Require(child.childPuzzleParts.empty(), "a group member holds members of its own");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzsupport::FreshWorld();
    const auto saver = PuzzleSaver::FromJsonString(fuzzsupport::Text(data, size));
    if (!saver) return 0;
    CheckEntries(saver->puzzlePartsAtHome);
    CheckEntries(saver->puzzlePartsMoving);
    for (const int n : pellamo::PuzzleSizes::kOffered) {
        if (saver->HasUsableLocks(n))
            Require(saver->puzzlePartLocksList.size() == static_cast<std::size_t>(n * n),
                    "usable locks of the wrong count");
        (void)saver->PlacesAnyPiece(n);
    }
    const std::string written = Dump(*saver);
    const auto reread = PuzzleSaver::FromJsonString(written);
    Require(reread.has_value(), "the writer's document does not read back");
    Require(Dump(*reread) == written, "the document changes when written and read again");
    return 0;
}
