#pragma once
// FileIO: every file the game writes goes through one atomic whole-file write, so a crash or a
// full disk mid-write never leaves a half-written file where a good one stood. Every file it
// opens is opened first and checked after (a regular file, never a FIFO or a device), so a
// swapped-in pipe cannot hang the game. A data file may be a symbolic link (a dotfile manager's,
// say) when its final target is a regular file in a folder the player owns: reads and writes
// then go through to that target, the write renamed into place beside it. Any other link is
// refused for reading and writing alike, so no file is read whose changes would then be dropped.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class FileIO {
public:
    /// Which symbolic links a read follows.
    enum class Links {
        /// Those a write could go through too (see WriteTarget): the rule for data files.
        Writable,
        /// Any link to a regular file: read-only files such as the shipped assets.
        Any,
    };

    /// Replaces `path` with `contents` atomically: writes a temporary file beside it, flushes and
    /// fsyncs it, then renames it over the target. On any failure logs the error message, removes
    /// the temporary file, leaves the previous file untouched and returns false.
    /// A target that exists but is not a regular file (a folder, a FIFO, a device, a link that
    /// WriteTarget refuses) is refused, so a write never replaces something not ours to replace;
    /// a link WriteTarget accepts is written through, the link itself staying as it is.
    /// `ownerOnly` keeps the file readable by this user alone (a device's credential).
    static bool WriteAll(const std::string& path, std::string_view contents, bool ownerOnly = false);
    /// Appends `contents` to `path` (made when missing) under WriteAll's rules for what may be
    /// written; never blocks on a FIFO. False on any failure, which the caller logs.
    static bool Append(const std::string& path, std::string_view contents);
    /// The file a write of `path` replaces: `path` itself when it names nothing yet or a regular
    /// file; for a symbolic link whose final target is a regular file in a folder owned by this
    /// process's user, that target; nullopt otherwise (a folder, FIFO or device, a link to one,
    /// a dangling link, a link into someone else's folder).
    static std::optional<std::string> WriteTarget(const std::string& path);
    /// True when WriteTarget(path) has a value.
    static bool CanReplace(const std::string& path);
    /// Deletes the temporary files that interrupted writes left in `folder` ("<name>.json." and
    /// six letters or digits, the pattern WriteAll makes); returns how many went. Call it at
    /// start-up, before anything writes there.
    static int RemoveStaleTemporaries(const std::string& folder);
    /// True when `name` is a temporary WriteAll makes for a file ending in `ending`: the
    /// target's name, a dot and six letters or digits ("save.json.a1B2c3").
    static bool IsTemporaryName(std::string_view name, std::string_view ending = ".json");
    /// Reads the whole file; nullopt when it is missing (silent) or unreadable (logged), and for a
    /// FIFO, device or folder, or a symbolic link `links` does not follow (logged as refused).
    static std::optional<std::string> ReadAll(const std::string& path, Links links = Links::Writable);
    /// True when `path` names an existing regular file.
    static bool Exists(const std::string& path);
    /// Deletes the file; true when it is gone afterwards (also when it never existed); a failure
    /// is logged.
    static bool Remove(const std::string& path);
    /// Moves a file that a reader could not use aside to `path` + ".bad" (replacing an older bad
    /// copy) so nothing the player made is silently lost; returns false (logged) on failure.
    static bool KeepBadCopy(const std::string& path);
};

} // namespace platform
