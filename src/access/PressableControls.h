#pragma once
// PressableControls: the controls a finger (or the keyboard) presses on the screen now.

#include <string>
#include <vector>

#include "platform/core/Geometry.h"

namespace platform {
class Node;
}

namespace pellamo {

class PressableControls {
public:
    /// An interactable widget, or a node with a component taking taps of its own. The board's
    /// table, the trays and the pieces take taps too, but they are not controls.
    static bool IsPressable(const platform::Node& node);
    /// The node's rectangle in world space (window pixels, origin bottom-left).
    static platform::Rect WorldRect(const platform::Node& node);
    /// The pressable nodes a press at their centre would reach now (nothing lies over them), in
    /// the order the scene holds them.
    static std::vector<platform::Node*> Reachable();
    /// What a screen reader calls `node`: its first text, searched depth first.
    static std::string NameOf(const platform::Node& node);
};

} // namespace pellamo
