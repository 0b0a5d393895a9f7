#pragma once
// FileDrop: files the player drops onto the game window. The platform only passes the path on;
// what a dropped file means is the game's, which sets the handler once at start-up.

#include <functional>
#include <string>

namespace platform {

class FileDrop {
public:
    /// Receives the path of one dropped file, on the main thread.
    using Handler = std::function<void(const std::string& path)>;

    /// Sets who hears dropped files (null: nobody; a drop is then logged and ignored).
    static void SetHandler(Handler handler);
    /// Hands `path` to the handler; main thread only (SDL's drop event, the automation channel).
    static void Deliver(const std::string& path);
};

} // namespace platform
