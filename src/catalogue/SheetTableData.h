#pragma once
// SheetTableData: a spreadsheet exported as a resource — sheets of rows of text cells. The
// catalogue reads its puzzles from one. SheetRow, Sheet and the Column names are the parts of
// this one format, so they live beside it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pellamo {

/// Cell positions of a row, from column A onward.
enum class Column : int { A = 0, B, C, D, E, F, G, H, I, J, K };

/// One row of a sheet; `Columns` holds its cells from column A and may be shorter than others.
struct SheetRow {
    std::string Name;
    std::vector<std::string> Columns;
};

/// One sheet of a table: its name, id and rows in order.
struct Sheet {
    std::string Name;
    int32_t SheetId = 0;
    std::vector<SheetRow> Rows;
};

/// The whole table as it ships.
struct SheetTableData {
    /// Address of the spreadsheet service's CSV export ({0} table id, {1} sheet id); only the
    /// tool that regenerates a table from its spreadsheet uses it, never the game.
    static constexpr const char* kCsvExportUrlPattern =
        "https://docs.example.com/spreadsheets/d/{0}/export?format=csv&gid={1}";

    std::string TableId;
    std::vector<Sheet> Sheets;

    /// Reads a table from its JSON form ({"TableId", "Sheets": [{"Name", "SheetId", "Rows":
    /// [{"Name", "Columns": [text...]}]}]}); none when the document is not such a table.
    static std::optional<SheetTableData> FromJson(const nlohmann::json& json);
};

} // namespace pellamo
