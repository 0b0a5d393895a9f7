#pragma once
// TempDataFolder: a fresh folder per test (mkdtemp), removed afterwards, plus the fixture that
// resets process state and points the persistent data folder at it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/io/Paths.h"

namespace testio {

/// Owns a temporary folder for the lifetime of the object.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellamo-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDataFolder() {
        std::error_code ec;
        // Give back write access first, in case a test made a folder read-only.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    /// The folder itself.
    const std::string& Path() const { return path_; }
    /// A path inside the folder.
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

/// Writes `text` to `path` directly (creating parent folders), bypassing the game's file layer.
inline void WriteRaw(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// Reads `path` directly; "" when missing.
inline std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

/// Each test starts from reset process state with its own data folder and a log capture.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    /// Simulates a new process start on the same device: forgets every cache, keeps the files.
    void Restart() {
        platform::ResetProcessState();
        ASSERT_TRUE(platform::Paths::SetPersistentDataPath(folder.Path()));
    }

    TempDataFolder folder;
    platform::LogCapture log;
};

} // namespace testio
