/*
 * Loads a table once, in a constructor, and afterwards answers cell lookups with bounds-checked
 * indexing. A missing resource and a malformed one end alike: no sheets are stored, so each lookup
 * falls through to the empty text.
 */
#include "catalogue/SheetTable.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace pellamo {
namespace {
// GetValue returns a reference, so a miss needs a string that outlives the call.
const std::string kEmpty;
} // namespace

SheetTable::SheetTable(const std::string& resPath) {
    const auto json = platform::Resources::LoadJson(resPath);
    auto data = json ? SheetTableData::FromJson(*json) : std::nullopt;
    if (!data) {
        platform::Log::Error("SheetTable: table missing or not a data table: " + resPath);
        return;
    }
    data_ = std::move(*data);
    loaded_ = true;
}

SheetTable::SheetTable(SheetTableData data, bool loaded) : data_(std::move(data)), loaded_(loaded) {}

const Sheet* SheetTable::CurrentSheet() const {
    if (CurrentSheetIdx < 0 || CurrentSheetIdx >= static_cast<int>(data_.Sheets.size())) return nullptr;
    return &data_.Sheets[static_cast<size_t>(CurrentSheetIdx)];
}

int SheetTable::RowCount() const {
    const Sheet* sheet = CurrentSheet();
    return sheet ? static_cast<int>(sheet->Rows.size()) : 0;
}

const std::string& SheetTable::GetValue(int row, int column) const {
    const Sheet* sheet = CurrentSheet();
    // Rows count from 1 and columns from 0: GetValue(1, 0) reads Rows[0].Columns[0], while row 0
    // or column -1 is a miss.
    if (!sheet || row < 1 || row > static_cast<int>(sheet->Rows.size()) || column < 0) return kEmpty;
    const auto& cells = sheet->Rows[static_cast<size_t>(row - 1)].Columns;
    if (column >= static_cast<int>(cells.size())) return kEmpty;
    return cells[static_cast<size_t>(column)];
}

} // namespace pellamo
