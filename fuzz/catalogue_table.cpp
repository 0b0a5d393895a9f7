// Fuzzes the catalogue: the table resource read by SheetTable (through Resources, as the game
// reads "LevelsData_Pellamo.json") and turned into categories and puzzles by
// PuzzleLevels::LoadLevelsFromSheet. Whatever the table holds, the menus' queries answer, and
// every listed puzzle is found again by its id.

#include <cstddef>
#include <cstdint>

#include "catalogue/PuzzleLevels.h"
#include "catalogue/SheetTable.h"
#include "support/FuzzSupport.h"

using fuzzsupport::Require;
using pellamo::PuzzleLevels;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzsupport::FreshWorld();
    fuzzsupport::WriteScratchFile(std::string(PuzzleLevels::kTableResPath) + ".json", fuzzsupport::Text(data, size));
    const pellamo::SheetTable table(PuzzleLevels::kTableResPath);
    for (int row = 0; row <= table.RowCount() + 1; ++row) (void)table.GetValue(row, 0);
    PuzzleLevels::LoadLevelsFromSheet(table);
    for (const auto& category : PuzzleLevels::categories()) {
        for (const auto& info : PuzzleLevels::GetLevelByCategoryName(category.Name)) {
            Require(PuzzleLevels::FindPuzzleInfo(info.id).has_value(), "a listed puzzle is not found by its id");
        }
        (void)PuzzleLevels::GetCategoryProgress(category.Name);
        PuzzleLevels::SetCurrentCategory(category.Name);
        (void)PuzzleLevels::GetCurrentLevel();
    }
    (void)PuzzleLevels::GetRandomPuzzleList(12, true);
    (void)PuzzleLevels::GetNextPuzzleInfo(true);
    (void)PuzzleLevels::GetNextPuzzleInfo(false);
    return 0;
}
