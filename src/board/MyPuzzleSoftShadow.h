#pragma once
// MyPuzzleSoftShadow: the shadow the game's pieces carry, driving a SoftShadow effect: at size s
// the blur and the offset are s × maxSize and s × maxOffsetDistance percent of the element's
// width. A piece in a group drives the group's shadow object for it instead, and its own effect
// sits at size 0.

#include "board/MyPuzzleShadow.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/SoftShadow.h"

namespace pellamo {

class MyPuzzleSoftShadow : public MyPuzzleShadow {
public:
    /// Scene data: the effect driven now (the piece's own until a group takes over).
    platform::Ref<platform::SoftShadow> softShadow;
    /// The piece's own effect, remembered at the first frame (or at the first use before it).
    platform::Ref<platform::SoftShadow> softShadowSaved;
    /// Blur size at shadow size 1, in percent of the element's width.
    float maxSize = 5.0f;
    /// Offset distance at shadow size 1, in percent of the element's width.
    float maxOffsetDistance = 5.0f;
    /// Direction the shadow falls, degrees (SoftShadow's convention: 45 is down and right).
    float shadowAngle = 45.0f;
    /// Shadow colour.
    platform::Color shadowColor{0, 0, 0, 0.6f};
    /// The outline's blur in percent of the element's width, and its colour.
    static constexpr float kOutlineBlur = 3.0f;
    static constexpr platform::Color kOutlineColor{1.0f, 1.0f, 0.92f, 1.0f};

    /// Gives `element` (a piece's image element) a SoftShadow and a MyPuzzleSoftShadow driving
    /// it; answers the component, owned by `element`.
    static MyPuzzleSoftShadow& AddTo(platform::Node& element);

    void UpdateShadow() override;
    void SetGroupShadowObj(platform::Node* groupShadowObj) override;
    bool IsGroupShadow() const override;
    /// Logs "DeleteGroupShadowObj(): not group shadow" and does nothing when no group shadow is
    /// driven.
    void DeleteGroupShadowObj() override;

    /// Writes size `s` (clamped) to `effect` as this element's blur, offset, colour and angle;
    /// nothing without an effect.
    void ApplySize(platform::SoftShadow* effect, float s) const;

protected:
    void Start() override;

private:
    void RememberOwn();
    bool ownRemembered_ = false;
    platform::Ref<platform::Node> groupShadowObj_;
};

} // namespace pellamo
