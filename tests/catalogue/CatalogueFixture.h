#pragma once
// CatalogueFixture: a clean process state, the shipped assets folder and a fresh data folder for
// every test; helpers build small catalogue tables.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/SheetTable.h"
#include "platform/core/ProcessState.h"
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"

namespace pellamo::testing {

class CatalogueFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetProcessState();
        platform::Resources::SetRoot(PELLAMO_ASSETS_DIR);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir =
            std::filesystem::temp_directory_path() / ("pellamo-catalogue-" + std::string(info->test_suite_name()) +
                                                      "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        ASSERT_TRUE(platform::Paths::SetPersistentDataPath(dataDir.string()));
    }
    void TearDown() override {
        platform::ResetProcessState();
        std::error_code ignored;
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(dataDir, ignored);
    }

    /// A one-sheet table: a header row, then `rows` as given (cells from column A).
    static SheetTable Table(const std::vector<std::vector<std::string>>& rows) {
        SheetTableData data;
        data.Sheets.push_back(Sheet{"Levels", 0, {}});
        data.Sheets[0].Rows.push_back(
            SheetRow{"1", {"Marker", "Category", "Id", "Comment", "Link", "License", "Author"}});
        for (const auto& cells : rows) data.Sheets[0].Rows.push_back(SheetRow{"", cells});
        return SheetTable(std::move(data));
    }

    std::filesystem::path dataDir;
};

} // namespace pellamo::testing
