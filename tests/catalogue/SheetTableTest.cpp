// Reading cells of a table, and telling a table from other JSON.

#include <nlohmann/json.hpp>

#include "CatalogueFixture.h"
#include "platform/core/Log.h"

namespace pellamo::testing {
namespace {

using SheetTableTest = CatalogueFixture;

// The fixture's Table puts a header row ahead of the rows it is given, so one picture gives a
// RowCount of 2 and is read at row 2.
TEST_F(SheetTableTest, CellsOutsideTheSheetOrTheRowReadEmpty) {
    const SheetTable table = Table({{"x", "Sea", "id1"}});
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.GetValue(1, Column::C), "Id");
    EXPECT_EQ(table.GetValue(2, Column::C), "id1");
    EXPECT_EQ(table.GetValue(2, Column::D), ""); // short row
    EXPECT_EQ(table.GetValue(3, Column::A), ""); // past the last row
    EXPECT_EQ(table.GetValue(0, Column::A), ""); // rows count from 1
    EXPECT_EQ(table.GetValue(2, -1), "");
}

TEST_F(SheetTableTest, OnlyTheSheetsRowsCellsShapeIsATable) {
    // Every entry is well-formed JSON, so parse succeeds and the refusal has to come from
    // FromJson; the flaw moves deeper each time, from the root down to a single non-string cell.
    const char* notTables[] = {
        R"([1, 2])",
        R"({"TableId": "t"})",
        R"({"Sheets": [{"Name": "a"}]})",
        R"({"Sheets": [{"Rows": [{"Columns": "abc"}]}]})",
        R"({"Sheets": [{"Rows": [{"Columns": ["a", 3]}]}]})",
    };
    for (const char* text : notTables) EXPECT_FALSE(SheetTableData::FromJson(nlohmann::json::parse(text))) << text;

    // Only the second row has a Name, so that key is optional, and its empty Columns still counts
    // as a row.
    const auto table = SheetTableData::FromJson(nlohmann::json::parse(
        R"({"TableId": "t", "Sheets": [{"Name": "s", "SheetId": 7, "Rows": [{"Columns": ["a", "b"]}, {"Name": "2", "Columns": []}]}]})"));
    // Stops the test on failure, because the lines below dereference the result.
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Sheets.at(0).SheetId, 7);
    EXPECT_EQ(table->Sheets.at(0).Rows.size(), 2u);
}

TEST_F(SheetTableTest, AResourceThatIsNotATableLogsItsPath) {
    // Must exist before the first table is built, or messages logged while loading it would be
    // missed.
    platform::LogCapture log;
    const SheetTable missing("NoSuchTable");
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.RowCount(), 0);
    EXPECT_TRUE(log.Contains("NoSuchTable"));

    const SheetTable notATable("Fonts/credits"); // a CSV, not JSON
    EXPECT_FALSE(notATable.IsLoaded());
    EXPECT_TRUE(log.Contains("Fonts/credits"));

    const SheetTable shipped("LevelsData_Pellamo");
    EXPECT_TRUE(shipped.IsLoaded());
    // Pictures fill rows 2 to 87, so adding one to the sheet means raising this number.
    EXPECT_EQ(shipped.RowCount(), 87); // the header and 86 pictures
}

} // namespace
} // namespace pellamo::testing
