/*
 * Compares the content's size with the last one seen on each frame and forces a layout rebuild
 * when they differ.
 */
#include "shell/AutoScrollRectLayoutUpdater.h"

#include "platform/core/Log.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/ScrollRect.h"

namespace pellamo {

void AutoScrollRectLayoutUpdater::Start() {
    if (!content)
        if (auto* scrollRect = GetComponent<platform::ScrollRect>()) content = scrollRect->content;
    if (content) lastSize_ = content->rect().size();
}

void AutoScrollRectLayoutUpdater::Update() {
    if (!content) return;
    const platform::Vector2 size = content->rect().size();
    const platform::Vector2 d = size - lastSize_;
    // The distance is compared squared, so a change shorter than 0.00001 units counts as none.
    if (d.x * d.x + d.y * d.y < 1e-10f) return;
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // Measured again because the rebuild may resize the content itself; keeping the earlier size
    // would then cause another rebuild on the next frame.
    lastSize_ = content->rect().size();
    platform::Log::Info("[AutoScrollRectLayoutUpdater] Layout updated");
}

} // namespace pellamo
