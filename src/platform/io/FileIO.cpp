/*
 * Reads, replaces and removes whole files, reporting failures through the return value and the
 * log. WriteAll builds the new contents in a temporary file and renames it into place, while
 * RemoveStaleTemporaries recognises and deletes such files left by interrupted runs. Successful
 * changes to the folder also ask DataSync for a flush, so a new method that alters files needs to
 * do the same.
 */
#include "platform/io/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/DataSync.h"

namespace platform {
namespace {

// Takes the error number as an argument because errno may be overwritten by cleanup calls before
// the failure is logged.
void LogFailure(const char* what, const std::string& path, int error) {
    Log::Error(std::string("FileIO: ") + what + " failed: " + path + ": " + std::strerror(error));
}

// "data/save.json" gives "data", "save.json" gives "." and "/save.json" gives "/", so the result
// can always be opened as a folder.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes every byte, retrying short writes and interrupted calls.
bool WriteFully(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t n = ::write(fd, contents.data(), contents.size());
        if (n < 0 && errno == EINTR) continue;
        // Zero progress counts as failure too; retrying it could loop forever.
        if (n <= 0) return false;
        contents.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is only durable once the folder entry itself is on disk.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new file is already in place by now, so a failure here does not turn the
    // write into an error.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The names mkstemp gives our temporaries: the target's name, a dot and six letters or digits.
} // namespace

bool FileIO::WriteAll(const std::string& path, std::string_view contents) {
    if (path.empty()) {
        LogFailure("write", path, ENOENT);
        return false;
    }
    // Checked first because the rename would replace a symbolic link itself rather than write to
    // its target.
    if (!CanReplace(path)) {
        Log::Error("FileIO: write refused: " + path + ": not a regular file");
        return false;
    }
    // Placed beside the target because a rename cannot cross file systems. mkstemp overwrites the
    // six X's in this string, so afterwards it holds the real name.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        LogFailure("write", path, errno);
        return false;
    }
    ::fchmod(fd, 0644); // mkstemp makes 0600; keep the usual mode of a data file
    // The data must be on disk before the rename; otherwise a power cut could leave the target's
    // name on an empty or partial file.
    bool ok = WriteFully(fd, contents) && ::fsync(fd) == 0;
    // Saved before close and unlink can change errno. It is meaningful only when the step above
    // failed.
    int error = errno;
    // The descriptor is closed in every case, but a close error is recorded only if nothing failed
    // earlier, so the first cause is what gets logged.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        LogFailure("write", path, error);
        return false;
    }
    SyncFolder(FolderOf(path));
    DataSync::RequestFlush(); // the browser's copy of the data folder follows every write
    return true;
}

std::optional<std::string> FileIO::ReadAll(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    // Keeps folders and devices out, and a FIFO, whose opening could block. Unlike CanReplace,
    // this check follows symbolic links, so a link to a regular file can be read.
    if (!std::filesystem::is_regular_file(status)) {
        Log::Error("FileIO: read failed: " + path + ": not a regular file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogFailure("read", path, errno);
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // The input stream is tested, not the buffer: copying an empty file sets the buffer's fail
    // bit, yet it is a valid read that returns an empty string.
    if (in.bad()) {
        LogFailure("read", path, errno);
        return std::nullopt;
    }
    return std::move(buffer).str();
}

// If the status cannot be determined, the type matches neither case and the answer is false, so
// the write is refused.
bool FileIO::CanReplace(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    return status.type() == std::filesystem::file_type::not_found ||
           status.type() == std::filesystem::file_type::regular;
}

bool FileIO::IsTemporaryName(std::string_view name, std::string_view ending) {
    // "<stem><ending>." and six letters or digits, with a stem of at least one letter.
    if (name.size() < ending.size() + 8) return false;
    const std::string_view suffix = name.substr(name.size() - 6);
    // In "save.json.a1B2c3", 16 characters long, the ending starts at 16 - 7 - 5 = 4 and the dot
    // sits at 9. The size check above keeps these subtractions from wrapping around.
    if (name.substr(name.size() - 7 - ending.size(), ending.size()) != ending || name[name.size() - 7] != '.')
        return false;
    // The cast is needed because isalnum is undefined for negative char values, which bytes
    // outside ASCII can produce.
    return std::all_of(suffix.begin(), suffix.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A temporary still being written looks just like a stale one, which is why this must run before
// any writes. Only the default ".json" ending is matched; temporaries of other files stay.
int FileIO::RemoveStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    int removed = 0;
    // An unreadable or missing folder sets the error code and ends the loop, giving a count of
    // zero.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryName(name) || !it->is_regular_file(ec)) continue;
        if (Remove(it->path().string())) ++removed;
    }
    if (removed > 0)
        Log::Warning("FileIO: removed " + std::to_string(removed) + " unfinished temporary file(s) in " + folder);
    return removed;
}

// Follows symbolic links, and a path that cannot be examined counts as absent.
bool FileIO::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool FileIO::Remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0) {
        DataSync::RequestFlush();
        return true;
    }
    // Nothing changed on disk, so no flush is requested.
    if (errno == ENOENT) return true;
    LogFailure("delete", path, errno);
    return false;
}

// The rename frees the original path, so a later ReadAll finds nothing there and a new file can be
// written in its place.
bool FileIO::KeepBadCopy(const std::string& path) {
    const std::string bad = path + ".bad";
    if (::rename(path.c_str(), bad.c_str()) == 0) {
        Log::Warning("FileIO: kept a bad file as " + bad);
        DataSync::RequestFlush();
        return true;
    }
    LogFailure("keeping a bad copy", path, errno);
    return false;
}

} // namespace platform
