#pragma once
// PhotoPicker: the system's own chooser for a photo file. The browser build has one (the page's
// file input); desktop has none, where the player drops a photo onto the window instead. The
// chosen file comes back to the game later, through the page's call of pellamo_import_photo.

namespace platform {

class PhotoPicker {
public:
    /// True where the game can open a photo chooser (the browser build), false on desktop.
#if defined(__EMSCRIPTEN__)
    static constexpr bool kAvailable = true;
#else
    static constexpr bool kAvailable = false;
#endif

    /// Asks for the chooser to open; answers whether anyone took the request (on desktop, or on a
    /// page without a chooser, it logs why not and answers false).
    static bool Open();
};

} // namespace platform
