#pragma once
// BackKeyEvent: what Back does on a screen or popup. Only the most recently started live handler
// reacts (the topmost popup); one started earlier reacts again once the ones above it are gone.

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace pellamo {

class BackKeyEvent : public platform::Component {
public:
    /// Scene data: the actions Back invokes on this screen.
    std::vector<std::function<void()>> backKeyEvent;
    /// Scene data: react to Back whatever this handler's level.
    bool ignoreKeyLevel = false;
    /// The level this handler took on its first frame (0 before).
    int myKeyLevel = 0;

    /// The number of live started handlers, used as the current top level.
    static int backKeyLevel();
    /// Sets the shared level (the double-Back quit clears it when its scene starts).
    static void SetBackKeyLevel(int level);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool counted_ = false;
};

} // namespace pellamo
