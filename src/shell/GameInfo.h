#pragma once
// GameInfo: the product's fixed names, used by the window title and the data folder.

namespace pellamo {

/// The product name shown in the window title.
inline constexpr const char* kGameName = "Pellamo Jigsaw";
/// Organisation and application names for the persistent data folder.
inline constexpr const char* kOrgName = "Pellamo";
inline constexpr const char* kAppFolderName = "PellamoJigsaw";

/// Returns the game's version text ("1.0.0").
const char* GameVersionText();

} // namespace pellamo
