#pragma once
// AutoScrollRectLayoutUpdater: on a scroll view, rebuilds the scroll content's layout at once
// whenever the content changes size, so the scroll view never shows a stale arrangement.

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Node.h"

namespace pellamo {

class AutoScrollRectLayoutUpdater : public platform::Component {
public:
    /// Scene data: the scroll content to watch; when unset, the first frame takes the content of
    /// the scroll view on the same element.
    platform::Ref<platform::Node> content;

protected:
    void Start() override;
    void Update() override;

private:
    platform::Vector2 lastSize_{};
};

} // namespace pellamo
