/*
 * Passes the size-change callback on to onResize with the node's current size.
 */
#include "platform/ui/ResizeNotifier.h"

namespace platform {

void ResizeNotifier::OnRectTransformDimensionsChange() {
    onResize.Invoke(node().rect().size());
}

} // namespace platform
