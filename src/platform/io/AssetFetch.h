#pragma once
// AssetFetch: the browser build ships the puzzle pictures beside the page instead of inside the
// preloaded package, so the first menu appears fast; a picture is downloaded into the assets
// folder the first time something asks for it. Natively every asset is already on disk.

#include <string>
#include <string_view>

#include "platform/core/Sequence.h"

namespace platform {

/// Where a resource's file stands.
enum class AssetState {
    Ready,    ///< on disk (or never downloadable): load it now, a missing file is handled as always
    Fetching, ///< being downloaded: ask again on a later frame
};

class AssetFetch {
public:
    /// Ready natively. In the browser, a picture listed in the page's pictures/ folder and not yet
    /// on disk starts downloading and answers Fetching until it has arrived, or has failed (then
    /// logged once, and Ready: the loader finds no file and shows its placeholder).
    static AssetState Ensure(std::string_view resourcePath);
    /// True when the resource is on disk, or (in the browser) is a picture the page can download.
    static bool Available(std::string_view resourcePath);
    /// A sequence that finishes on the first frame at which Ensure(resourcePath) answers Ready.
    static Sequence Arrival(std::string resourcePath);
};

} // namespace platform
