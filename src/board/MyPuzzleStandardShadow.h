#pragma once
// MyPuzzleStandardShadow: the plain variant, driving an OffsetShadow: at size s the offset is
// s × maxShadowSize percent of the element's width and height. It cannot serve groups.

#include "board/MyPuzzleShadow.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/ui/OffsetShadow.h"

namespace pellamo {

class MyPuzzleStandardShadow : public MyPuzzleShadow {
public:
    /// Scene data: the offset-shadow effect on the element (found on the node when not set).
    platform::Ref<platform::OffsetShadow> offsetShadow;
    /// The offset at shadow size 1, percent of the element's width (x) and height (y).
    platform::Vector2 maxShadowSize{5, -5};

    void UpdateShadow() override;
    /// Not supported: logs "MyPuzzleStandardShadow: group shadows are not supported".
    void SetGroupShadowObj(platform::Node* groupShadowObj) override;
    /// Always false: this variant never hands its shadow over.
    bool IsGroupShadow() const override;
    /// Not supported: logs as SetGroupShadowObj.
    void DeleteGroupShadowObj() override;
};

} // namespace pellamo
