#pragma once
// DataSync: tells the platform that the data folder changed, so a browser build copies it to
// the page's lasting storage (IndexedDB). Native files are already on disk: nothing to do.

namespace platform {

class DataSync {
public:
    /// Asks for the data folder to be made lasting soon; cheap, and calls close together merge.
    static void RequestFlush();
};

} // namespace platform
