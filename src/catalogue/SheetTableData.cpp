/*
 * Parses a table from the top down, each level checking its own shape before handing its children
 * to the next helper. The parse is all or nothing: a failure in one row travels up as an empty
 * optional, and the caller never receives a partly filled table. Missing names and ids do not
 * count as failures.
 */
#include "catalogue/SheetTableData.h"

#include <nlohmann/json.hpp>

namespace pellamo {
namespace {

// Names are not read by the game, so a missing one is tolerated; rows and cells are required.
std::string OptionalText(const nlohmann::json& object, const char* key) {
    // A value of another type counts as missing; asking the library for a string there would
    // throw.
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<SheetRow> RowFromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto columns = json.find("Columns");
    if (columns == json.end() || !columns->is_array()) return std::nullopt;
    SheetRow row{OptionalText(json, "Name"), {}};
    row.Columns.reserve(columns->size());
    for (const auto& cell : *columns) {
        // Cells must already be text: a bare number such as 12 instead of "12" rejects the row,
        // and with it the sheet and the whole table.
        if (!cell.is_string()) return std::nullopt;
        row.Columns.push_back(cell.get<std::string>());
    }
    return row;
}

std::optional<Sheet> SheetFromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto rows = json.find("Rows");
    if (rows == json.end() || !rows->is_array()) return std::nullopt;
    Sheet sheet{OptionalText(json, "Name"), 0, {}};
    const auto id = json.find("SheetId");
    // A missing or non-integer id leaves SheetId at 0 and the sheet is still accepted.
    if (id != json.end() && id->is_number_integer()) sheet.SheetId = id->get<int32_t>();
    sheet.Rows.reserve(rows->size());
    for (const auto& rowJson : *rows) {
        auto row = RowFromJson(rowJson);
        if (!row) return std::nullopt;
        sheet.Rows.push_back(std::move(*row));
    }
    return sheet;
}

} // namespace

std::optional<SheetTableData> SheetTableData::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto sheets = json.find("Sheets");
    if (sheets == json.end() || !sheets->is_array()) return std::nullopt;
    SheetTableData table{OptionalText(json, "TableId"), {}};
    for (const auto& sheetJson : *sheets) {
        auto sheet = SheetFromJson(sheetJson);
        if (!sheet) return std::nullopt;
        table.Sheets.push_back(std::move(*sheet));
    }
    return table;
}

} // namespace pellamo
