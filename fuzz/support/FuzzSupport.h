#pragma once
// FuzzSupport: what every fuzz target shares. Each input starts from a fresh process state with
// the log silenced, in a scratch folder of its own that serves as both the data folder and the
// assets folder, so a target drives the game's own file readers on the fuzzed bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzsupport {

/// Resets every process-wide store, silences the log, empties the scratch folder and points the
/// data folder and the assets folder at it; answers the folder.
const std::string& FreshWorld();
/// The scratch folder of this process (created on first use).
const std::string& ScratchFolder();
/// Like a new run on the same device: resets the process-wide stores, keeps the folder's files.
void Restart();
/// Writes `bytes` to `name` inside the scratch folder (replacing it).
void WriteScratchFile(const std::string& name, std::string_view bytes);
/// The fuzzer's bytes as text.
inline std::string Text(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
/// Stops the run with `what` when an invariant does not hold (libFuzzer keeps the input).
void Require(bool holds, const char* what);

} // namespace fuzzsupport
