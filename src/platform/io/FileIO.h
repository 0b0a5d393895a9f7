#pragma once
// FileIO: every file the game writes goes through one atomic whole-file write, so a crash or a
// full disk mid-write never leaves a half-written file where a good one stood.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class FileIO {
public:
    /// Replaces `path` with `contents` atomically: writes a temporary file beside it, flushes and
    /// fsyncs it, then renames it over the target. On any failure logs the error message, removes
    /// the temporary file, leaves the previous file untouched and returns false.
    /// A target that exists but is not a regular file (a folder, a FIFO, a device, a symbolic
    /// link) is refused, so a write never replaces something that is not ours to replace.
    static bool WriteAll(const std::string& path, std::string_view contents);
    /// True when `path` names nothing yet or a regular file (a symbolic link is not followed).
    static bool CanReplace(const std::string& path);
    /// Deletes the temporary files that interrupted writes left in `folder` ("<name>.json." and
    /// six letters or digits, the pattern WriteAll makes); returns how many went. Call it at
    /// start-up, before anything writes there.
    static int RemoveStaleTemporaries(const std::string& folder);
    /// True when `name` is a temporary WriteAll makes for a file ending in `ending`: the
    /// target's name, a dot and six letters or digits ("save.json.a1B2c3").
    static bool IsTemporaryName(std::string_view name, std::string_view ending = ".json");
    /// Reads the whole file; nullopt when it is missing (silent) or unreadable (logged).
    static std::optional<std::string> ReadAll(const std::string& path);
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
