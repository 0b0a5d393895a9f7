#include "board/PuzzleShadow.h"

#include "board/PuzzleShadowManager.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace pellamo {

void PuzzleShadow::Start() {
    platform::Node* parent = node().parent();
    if (!parent) {
        platform::Log::Warning("PuzzleShadow: a root element has no parent to hold its shadow");
        return;
    }
    const int index = node().GetSiblingIndex();
    // Taking the element's index puts the copy just behind it.
    PuzzleShadowManager::MakeShadowCopy(node(), *parent, shadowOffset, shadowColor).SetSiblingIndex(index);
}

} // namespace pellamo
