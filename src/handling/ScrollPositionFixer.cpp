/*
 * Polls the content's width each frame and restarts a countdown whenever it changes. When the
 * countdown reaches `repairDelay`, the layout is rebuilt and the earlier horizontal position is
 * written back. Start caches the scroll view and its content; without either, Update does nothing.
 */
#include "handling/ScrollPositionFixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/ScrollRect.h"

namespace pellamo {

void ScrollPositionFixer::Start() {
    scrollRect_ = GetComponent<platform::ScrollRect>();
    if (!scrollRect_) {
        platform::Log::Error("ScrollPositionFixer: no scroll view on " + node().name());
        return;
    }
    content_ = scrollRect_->content;
    if (!content_) {
        platform::Log::Error("ScrollPositionFixer: the scroll view on " + node().name() + " has no content");
        return;
    }
    lastWidth_ = content_->rect().width;
}

void ScrollPositionFixer::Update() {
    if (!scrollRect_ || !content_) return;
    const float width = content_->rect().width;
    // The tolerance grows with the width, so rounding noise doesn't restart the wait: at a width
    // of 2000 it is 0.002.
    if (std::fabs(width - lastWidth_) > 1e-6f * std::max(1.0f, std::fabs(lastWidth_))) {
        lastWidth_ = width;
        sinceChange_ = 0.0f;
        pending_ = true;
    }
    if (!pending_) return;
    sinceChange_ += platform::Time::unscaledDeltaTime();
    if (sinceChange_ >= repairDelay) FixScrollPosition();
}

void ScrollPositionFixer::FixScrollPosition() {
    pending_ = false;
    platform::Log::Info("FixScrollPosition()");
    // Read before the rebuild, which may shift the position.
    const float position = scrollRect_->horizontalNormalizedPosition();
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*content_);
    scrollRect_->SetHorizontalNormalizedPosition(0.0f);
    scrollRect_->SetHorizontalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
}

} // namespace pellamo
