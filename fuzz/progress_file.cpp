// Fuzzes the progress file's reader (PuzzleProgressSaver::ParseRecords, what Load uses), then
// loads the same bytes as the real file and queries it as the menus do. Invariants: ids are
// unique, every record survives the writer, and a load never loses the good records.

#include <cstddef>
#include <cstdint>
#include <set>

#include "catalogue/PuzzleProgressSaver.h"
#include "support/FuzzSupport.h"

using fuzzsupport::Require;
using pellamo::PuzzleProgressData;
using pellamo::PuzzleProgressSaver;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzsupport::FreshWorld();
    const std::string text = fuzzsupport::Text(data, size);
    PuzzleProgressSaver::Records records;
    PuzzleProgressSaver::ParseRecords(text, records);
    std::set<std::string> ids;
    for (const auto& [id, record] : records) {
        Require(ids.insert(id).second, "an id listed twice");
        const auto json = record.ToJson();
        const auto back = PuzzleProgressData::FromJson(
            nlohmann::json::parse(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
        Require(back.has_value(), "a record the writer writes does not read back");
        Require(back->ToJson() == json, "a record changes when written and read again");
    }

    // The game's own road: the file in the data folder, read on the first query.
    fuzzsupport::WriteScratchFile(PuzzleProgressSaver::kFileName, text);
    std::size_t started = 0;
    for (const auto& [id, record] : records) {
        Require(record.Id == id, "a record is listed under another id than it is looked up by");
        started += record.Progress > 0;
    }
    const auto all = PuzzleProgressSaver::GetPuzzleIds(pellamo::PuzzleFilter::All);
    Require(all.size() == started, "the load lost or invented records");
    for (const auto& id : all) {
        Require(PuzzleProgressSaver::GetPuzzleProgressData(id).has_value(), "a listed id has no record");
        (void)PuzzleProgressSaver::GetPuzzlePiecesPerSide(id);
    }
    (void)PuzzleProgressSaver::GetPuzzleIds(pellamo::PuzzleFilter::Completed);
    (void)PuzzleProgressSaver::GetPuzzleIds(pellamo::PuzzleFilter::InProgress);
    return 0;
}
