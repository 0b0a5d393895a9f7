#pragma once
// KeyboardNavigator: playing by keys on a desktop or in a browser. The arrow keys move a focus
// ring over the controls a finger could press now (a modal dialog keeps it inside), Enter or
// Space presses the focused one as a tap would, and Escape is Back as before. A list that
// holds more than the screen scrolls on when the ring reaches its edge. Each focused control and
// each new screen is announced for screen readers. A touch or a click hides the ring.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {
class Node;
}

namespace pellamo {

class KeyboardNavigator : public platform::Component {
public:
    /// The pointer id of the presses made by Enter; no finger or mouse uses it.
    static constexpr int kKeyPointerId = 28;
    /// Creates the navigator on a root of its own that outlives scene switches.
    static KeyboardNavigator& Install();
    /// The focused control, or null.
    platform::Node* Focused() const { return focused_.Get(); }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// Moves the ring; `afterScroll` is the second try once a list scrolled for it.
    void Move(platform::Vector2 direction, bool afterScroll = false);
    void Press();
    void ShowRing();
    void AnnounceScreen();
    void ScrollOn(platform::Vector2 direction);

    platform::Ref<platform::Node> focused_;
    platform::Ref<platform::Node> ring_;
    std::string scene_;
    platform::Vector2 pending_; ///< a move waiting for a list to scroll
    int pendingFrames_ = 0;
    int titleFrames_ = 0;
};

} // namespace pellamo
