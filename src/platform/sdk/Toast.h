#pragma once
// Toast: a short message over the game. On Android this is the system toast; on desktop it is an
// in-game overlay: the text on a rounded dark panel near the bottom of the screen for about two
// seconds of real time, above every other UI. A new toast replaces the one showing.

#include <string>

#include "platform/core/Component.h"

namespace platform {

class Toast {
public:
    /// How long a toast stays, in seconds of real time.
    static constexpr double kDuration = 2.0;
    /// The overlay's draw order, above the scene fade.
    static constexpr int kSortingOrder = 200;

    /// Shows `text` for kDuration seconds, replacing any toast on screen. Main thread only.
    static void Show(const std::string& text);
    /// The text on screen, or "" when no toast shows.
    static std::string CurrentText();
    /// How many toasts were shown since the last process-state reset.
    static int ShownCount();
};

/// The overlay toast's timer: removes its overlay once its time is up.
class ToastView : public Component {
public:
    /// The shown text.
    std::string text;
    /// Real time at which the toast disappears.
    double hideAt = 0.0;

protected:
    void Update() override;
    void LateUpdate() override;
};

} // namespace platform
