#pragma once
// Canvas: a UI root drawn over the screen (screen-space overlay). A root canvas (no canvas above
// it) sizes its node to the window divided by its scale factor each layout pass, centred on the
// window, so its local space ("surface space") has its origin at the screen centre and 1 unit =
// scaleFactor pixels. Canvases draw in sorting order (higher above; equal orders in tree order).
// A nested canvas with overrideSorting draws in its own turn, else it is part of its parent's.

#include <vector>

#include "platform/core/Component.h"

namespace platform {

class Canvas : public Component {
public:
    int sortingOrder = 0;         ///< higher draws above (the fade overlay uses 100)
    bool overrideSorting = false; ///< a nested canvas draws in its own sorting turn

    /// True when no enabled canvas lies above this one.
    bool isRootCanvas() const;
    /// The root canvas this one belongs to (itself when root).
    Canvas& rootCanvas();
    /// Pixels per UI unit: the CanvasScaler's (on the root canvas), else 1.
    float scaleFactor() const;
    /// True when this canvas starts its own draw turn (a root, or nested with overrideSorting).
    bool drawsSeparately() const;

    /// The nearest enabled canvas at or above `node`, or null.
    static Canvas* FindCanvas(const Node& node);
    /// The root canvas above `node`, or null.
    static Canvas* FindRootCanvas(const Node& node);
    /// Every active, enabled canvas that starts its own draw turn, in draw order (back to front).
    static std::vector<Canvas*> CanvasesInDrawOrder();
    /// Sizes every root canvas to the current Screen size (the layout pass calls it first).
    static void UpdateRootCanvases();

protected:
    void Awake() override;

private:
    void FitToScreen();
};

} // namespace platform
