#pragma once
// SheetTable: reads cells of one sheet of a shipped table by spreadsheet row number and column.

#include <string>

#include "catalogue/SheetTableData.h"

namespace pellamo {

class SheetTable {
public:
    /// Loads the table resource at `resPath` (no extension) at once. A missing resource or one
    /// that is not a table logs an error naming the path and leaves the table without rows.
    explicit SheetTable(const std::string& resPath);
    /// Reads a table that is already in memory (tools and tests build one directly).
    explicit SheetTable(SheetTableData data, bool loaded = true);

    /// True when the table was read; false after a failed load.
    bool IsLoaded() const { return loaded_; }
    /// Number of rows of the current sheet (0 when there is no sheet).
    int RowCount() const;
    /// The cell at spreadsheet row `row` (1 = the first row, the header) and column; "" when the
    /// row is outside the sheet or the row has fewer cells.
    const std::string& GetValue(int row, int column) const;
    /// The same by column name.
    const std::string& GetValue(int row, Column column) const { return GetValue(row, static_cast<int>(column)); }
    /// The table as loaded.
    const SheetTableData& Data() const { return data_; }

    /// The sheet that is read; nothing changes it, so the first sheet is always the one.
    int CurrentSheetIdx = 0;

private:
    const Sheet* CurrentSheet() const;

    SheetTableData data_;
    bool loaded_ = false;
};

} // namespace pellamo
