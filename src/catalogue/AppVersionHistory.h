#pragma once
// AppVersionHistory: the persisted list of version codes that have run on this device
// ("AppVersionList", newest first), and whether this run is a new install or an update.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace pellamo {

/// Placed in the first scene: creating it builds the version list once per process.
class AppVersionHistory : public platform::Component {
public:
    /// Builds the list once per process: reads "AppVersionList", drops (and logs) malformed
    /// entries, and when this version is new puts it in front and writes the list back.
    static void InitAppVersionHistory();
    /// The list as decimal codes joined by "," (empty before InitAppVersionHistory).
    static std::string AppVersions();
    /// The list, newest first (empty before InitAppVersionHistory).
    static const std::vector<int>& AppVersionCodeList();
    /// True when no list was stored before this run.
    static bool IsNewInstall();
    /// True when this version was added to a list stored by an earlier version.
    static bool IsAppUpdated();
    /// The run kind for the start report: "Update", "New Install" or "Regular".
    static std::string RunKind();

protected:
    /// Builds the list when the first component of this kind is created.
    void Awake() override { InitAppVersionHistory(); }
};

} // namespace pellamo
