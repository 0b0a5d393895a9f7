#pragma once
// ShareService: hands a file to the system's share sheet. On Android that is the share intent; on
// desktop the file's folder is revealed in the file manager through the system's URL handler
// (SDL_OpenURL with a file address, never a shell). The handler is replaceable so tests record.

#include <functional>
#include <string>

namespace platform {

/// One share: the file, its kind, the subject and the share sheet's title.
struct ShareRequest {
    std::string filePath;
    std::string mimeType;
    std::string subject;
    std::string chooserTitle;
};

class ShareService {
public:
    using Handler = std::function<bool(const ShareRequest& request)>;

    /// Shares `request`; answers whether the system took it. A missing file logs and answers false.
    static bool Share(const ShareRequest& request);
    /// True where the system shows a share sheet (Android); false on desktop, where the file is
    /// only revealed, so the game says where it is.
    static bool ShowsShareSheet();
    /// The "file://" address of the folder holding `filePath` (percent-encoded).
    static std::string FolderAddress(const std::string& filePath);
    /// Replaces the system handler (an empty function restores it); reset with the process state.
    static void SetHandler(Handler handler);
};

} // namespace platform
