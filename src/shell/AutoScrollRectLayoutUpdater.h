#pragma once
// AutoScrollRectLayoutUpdater: on a scroll view, rebuilds the scroll content's layout at once
// whenever the content changes size, so the scroll view never shows a stale arrangement.

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Node.h"

namespace pellamo {

class AutoScrollRectLayoutUpdater : public platform::Component {
public:
    /// Scene data: the scroll content to watch.
    // FIXME: fall back to the scroll view's own content once the scroll view lands.
    platform::Ref<platform::Node> content;

protected:
    void Start() override;
    void Update() override;

private:
    platform::Vector2 lastSize_{};
};

} // namespace pellamo
