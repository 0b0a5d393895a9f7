/*
 * Checks that the file to share exists, then passes the request to the replaceable handler or,
 * when none is set, opens the file's folder through SDL. That fallback cannot take a plain path,
 * so FolderAddress first turns the folder into a percent-encoded file address. Share returns the
 * answer of whichever route ran.
 */
#include "platform/sdk/ShareService.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"

namespace platform {
namespace {
ShareService::Handler& CurrentHandler() {
    static ProcessLocal<ShareService::Handler> handler;
    return *handler;
}

bool RevealInFileManager(const ShareRequest& request) {
    const std::string address = ShareService::FolderAddress(request.filePath);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning(std::string("ShareService: the system could not open ") + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}
} // namespace

bool ShareService::ShowsShareSheet() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

std::string ShareService::FolderAddress(const std::string& filePath) {
    const std::string folder = std::filesystem::path(filePath).parent_path().string();
    std::string address = "file://";
    for (unsigned char c : folder) {
        const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            address += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            address += escaped;
        }
    }
    return address;
}

bool ShareService::Share(const ShareRequest& request) {
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing; a directory is
    // refused too.
    if (!std::filesystem::is_regular_file(request.filePath, error)) {
        Log::Error("ShareService: no file to share at " + request.filePath);
        return false;
    }
    Log::Info("ShareService: sharing " + request.filePath + " (" + request.mimeType + ", \"" + request.chooserTitle +
              "\")");
    const Handler& handler = CurrentHandler();
    return handler ? handler(request) : RevealInFileManager(request);
}

void ShareService::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

} // namespace platform
