/*
 * Gives a fuzz target its own folder on disk and a way to stop on a broken invariant. FreshWorld
 * empties the folder, then Restart points both the data path and the resource root at it, so a
 * file from WriteScratchFile can be read as a save or as an asset. Write the input after
 * FreshWorld, which deletes earlier files.
 */
#include "support/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"

namespace fuzzsupport {
namespace fs = std::filesystem;
namespace {

// One folder per process, in memory when the machine has /dev/shm: inputs run by the million.
} // namespace

// Never freed, so the exit handler that removes it still finds it.
const std::string& ScratchFolder() {
    static const std::string* folder = [] {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path dir = base / ("pellamo-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The handler needs no capture because folder is static, and it runs only after the
        // initialiser has set it.
        std::atexit([] {
            std::error_code e;
            fs::remove_all(*folder, e);
        });
        return new std::string(dir.string());
    }();
    return *folder;
}

// Keeps the folder's files, so a target can save, restart and read back.
void Restart() {
    platform::ResetProcessState();
    platform::Log::SetEcho(false);
    platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
    platform::Paths::SetPersistentDataPath(ScratchFolder());
    platform::Resources::SetRoot(ScratchFolder());
}

const std::string& FreshWorld() {
    const std::string& folder = ScratchFolder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    Restart();
    return folder;
}

void WriteScratchFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(fs::path(ScratchFolder()) / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    // Abort skips exit handlers, so the scratch folder stays after a failed check.
    std::abort();
}

} // namespace fuzzsupport
