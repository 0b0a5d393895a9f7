#pragma once
// MainUiRoot: marks the scene's UI root that popups are attached to. It registers itself at
// creation and clears the registration when destroyed; a missing UI root or a second registration
// is a scene-data error and throws MainUiRootException.

#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace platform {
class Canvas;
}

namespace pellamo {

class MainUiRoot : public platform::Component {
public:
    /// The registered UI root (a Canvas) of the current scene; logs an error and answers null when
    /// none is registered.
    static platform::Canvas* instance();
    /// The registered root's node, or null (logged) when none is registered.
    static platform::Node* instanceNode();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

} // namespace pellamo
