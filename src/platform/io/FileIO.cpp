#include "platform/io/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// The final target of the symbolic link `path` when it is a regular file in a folder this
// process's user owns (there the atomic rename beside it is ours to make); nullopt otherwise.
std::optional<std::string> LinkTarget(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
    const std::string target = resolved;
    struct stat file {};
    struct stat folder {};
    if (::lstat(target.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
    if (::stat(FolderOf(target).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return std::nullopt;
    if (folder.st_uid != ::geteuid()) return std::nullopt;
    return target;
}

// A write through a link is cut short beside the link's target, in another of the player's
// folders: the temporaries of exactly that file ("<target name>." and six letters or digits) go.
int RemoveTemporariesBeside(const std::string& target) {
    const std::string name = target.substr(target.find_last_of('/') + 1);
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        const bool ofTarget = entry.size() == name.size() + 7 && entry.compare(0, name.size(), name) == 0 &&
                              entry[name.size()] == '.' && std::all_of(entry.end() - 6, entry.end(), [](char c) {
                                  return std::isalnum(static_cast<unsigned char>(c)) != 0;
                              });
        if (!ofTarget || it->symlink_status(ec).type() != std::filesystem::file_type::regular) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

// Reads all of the open descriptor `fd`; false (errno set) on a read error.
bool ReadFully(int fd, std::string& out) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

// Opens `path` for reading without ever waiting on a FIFO, then checks what was opened: a
// regular file answers its descriptor (blocking reads again), anything else -1 (logged).
int OpenRegularForReading(const std::string& path, const std::string& shownPath) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) LogFailure("read", shownPath, errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Log::Error("FileIO: read failed: " + shownPath + ": not a regular file");
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}
} // namespace

bool FileIO::WriteAll(const std::string& path, std::string_view contents, bool ownerOnly) {
    if (path.empty()) {
        LogFailure("write", path, ENOENT);
        return false;
    }
    const std::optional<std::string> target = WriteTarget(path);
    if (!target) {
        Log::Error("FileIO: write refused: " + path +
                   ": not a regular file, nor a link to one in a folder of this user's");
        return false;
    }
    std::string temp = *target + ".XXXXXX"; // beside the file it replaces, so the rename stays in one folder
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        LogFailure("write", path, errno);
        return false;
    }
    if (!ownerOnly) ::fchmod(fd, 0644); // mkstemp makes 0600; keep the usual mode of a data file
    bool ok = WriteFully(fd, contents) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target->c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        LogFailure("write", path, error);
        return false;
    }
    SyncFolder(FolderOf(*target));
    DataSync::RequestFlush(); // the browser's copy of the data folder follows every write
    return true;
}

bool FileIO::Append(const std::string& path, std::string_view contents) {
    const std::optional<std::string> target = WriteTarget(path);
    if (!target) return false;
    // O_NONBLOCK: a FIFO swapped in after the check fails at once instead of waiting for a reader.
    const int fd = ::open(target->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && WriteFully(fd, contents);
    ok = ::close(fd) == 0 && ok;
    if (ok) DataSync::RequestFlush();
    return ok;
}

std::optional<std::string> FileIO::WriteTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? std::optional<std::string>(path) : std::nullopt;
    if (S_ISREG(st.st_mode)) return path;
    if (S_ISLNK(st.st_mode)) return LinkTarget(path);
    return std::nullopt;
}

std::optional<std::string> FileIO::ReadAll(const std::string& path, Links links) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) LogFailure("read", path, errno);
        return std::nullopt;
    }
    std::string source = path;
    if (S_ISLNK(st.st_mode) && links == Links::Writable) {
        const std::optional<std::string> target = LinkTarget(path);
        if (!target) {
            Log::Error("FileIO: read refused: " + path +
                       ": a link to something other than a regular file in a folder of this user's; "
                       "the game neither reads nor writes it");
            return std::nullopt;
        }
        source = *target;
    }
    const int fd = OpenRegularForReading(source, path);
    if (fd < 0) return std::nullopt;
    std::string contents;
    const bool ok = ReadFully(fd, contents);
    const int error = errno;
    ::close(fd);
    if (!ok) {
        LogFailure("read", path, error);
        return std::nullopt;
    }
    return contents;
}

bool FileIO::CanReplace(const std::string& path) {
    return WriteTarget(path).has_value();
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

int FileIO::RemoveStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_symlink(ec)) {
            if (const auto target = LinkTarget(it->path().string())) removed += RemoveTemporariesBeside(*target);
            continue;
        }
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
