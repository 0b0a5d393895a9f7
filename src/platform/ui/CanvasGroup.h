#pragma once
// CanvasGroup: opacity and input switches for a whole subtree. Alpha multiplies down the tree;
// a group with ignoreParentGroups starts afresh. Hit testing and widgets ask the static helpers.

#include "platform/core/Component.h"

namespace platform {

class Node;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;              ///< 0..1, multiplied into everything below
    bool interactable = true;        ///< widgets below react to input
    bool blocksRaycasts = true;      ///< graphics below take hits (false: pointers pass through)
    bool ignoreParentGroups = false; ///< groups above this one do not apply below it

    /// The product of the enabled groups' alphas from `node` up (stopping after a group that
    /// ignores its parents).
    static float EffectiveAlpha(const Node& node);
    /// True when an enabled group at or above `node` (within the same rule) has blocksRaycasts
    /// off, so graphics of `node` take no hits.
    static bool IsRaycastBlocked(const Node& node);
    /// True when every enabled group at or above `node` (same rule) is interactable.
    static bool IsInteractable(const Node& node);
};

} // namespace platform
