#pragma once
// SquareImageFitter: keeps a child picture square and centred inside its own rectangle, `padding`
// away from the nearer pair of edges.

#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace pellamo {

class SquareImageFitter : public platform::Component {
public:
    /// Scene data: the gap between the picture and the frame, in UI units.
    float padding = 10.0f;
    /// Scene data: the child picture element (required).
    platform::Ref<platform::Node> childImage;

    /// Fits the child picture now.
    void Fit();

    void OnRectTransformDimensionsChange() override;

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace pellamo
