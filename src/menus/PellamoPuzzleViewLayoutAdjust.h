#pragma once
// PellamoPuzzleViewLayoutAdjust: keeps the preview square while the screen is wide enough and at
// least minPuzzleViewHeight tall otherwise, through the preferred height of its LayoutElement.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class LayoutElement;
}

namespace pellamo {

class PellamoPuzzleViewLayoutAdjust : public platform::Component {
public:
    /// Scene data: the smallest preferred height, in layout units.
    float minPuzzleViewHeight = 860.0f;
    /// The larger of the element's width and minPuzzleViewHeight.
    float PreferredHeight() const;
    /// Writes PreferredHeight into the LayoutElement now.
    void Adjust();
    void OnRectTransformDimensionsChange() override { Adjust(); }

protected:
    void Awake() override;

private:
    platform::Ref<platform::LayoutElement> element_;
};

} // namespace pellamo
