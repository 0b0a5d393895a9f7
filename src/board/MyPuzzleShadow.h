#pragma once
// MyPuzzleShadow: the piece's shadow component, behind which the drawing effect can be exchanged.
// The piece writes ShadowSize (0 at home and in a dock, 1 while lifted, moving, loose or
// grouped); groups hand the shadow to a shadow object of their own so members do not shade each
// other.

#include "platform/core/Component.h"

namespace platform {
class Node;
}

namespace pellamo {

class MyPuzzleShadow : public platform::Component {
public:
    /// The strength of the shadow, kept in 0 … 1.
    float shadowSize = 0.0f;
    /// A light outline instead of the dark shadow, so a dark piece shows on a dark table (the
    /// high-contrast look; the piece sets it for waiting and loose states).
    bool outline = false;

    /// The current strength.
    float ShadowSize() const { return shadowSize; }
    /// Clamps `value` to 0 … 1, stores it and applies it (UpdateShadow).
    void SetShadowSize(float value);

    /// Applies the current size to the driven effect.
    virtual void UpdateShadow() = 0;
    /// Drives `groupShadowObj`'s effect instead of the own one (the own shadow vanishes); with
    /// null, drives the own effect again without re-applying the size.
    virtual void SetGroupShadowObj(platform::Node* groupShadowObj) = 0;
    /// True while a group's shadow object is driven.
    virtual bool IsGroupShadow() const = 0;
    /// Destroys the group shadow object of this piece and drives the own effect again.
    virtual void DeleteGroupShadowObj() = 0;
};

} // namespace pellamo
