/*
 * Keeps the UI root's Canvas in one process-local slot that Awake fills, the static accessors read
 * and OnDestroy empties, so callers must be ready for null outside that span.
 */
#include "shell/MainUiRoot.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/ui/Canvas.h"
#include "shell/MainUiRootException.h"

namespace pellamo {
namespace {
platform::Ref<platform::Canvas>& Registered() {
    static platform::ProcessLocal<platform::Ref<platform::Canvas>> root;
    return *root;
}
} // namespace

platform::Canvas* MainUiRoot::instance() {
    if (auto* root = Registered().Get()) return root;
    platform::Log::Error("MainUiRoot: no main UI root is registered");
    return nullptr;
}

platform::Node* MainUiRoot::instanceNode() {
    auto* root = instance();
    return root ? &root->node() : nullptr;
}

void MainUiRoot::Awake() {
    if (Registered()) throw MainUiRootException("MainUiRoot: duplicate main UI root on \"" + name() + "\"");
    auto* canvas = GetComponent<platform::Canvas>();
    if (!canvas) throw MainUiRootException("MainUiRoot: the UI root component was not found on \"" + name() + "\"");
    Registered() = canvas;
    // Set only after both checks pass, so a rejected duplicate that is later destroyed does not
    // clear the first root's registration.
    registered_ = true;
}

void MainUiRoot::OnDestroy() {
    if (registered_) Registered().Reset();
}

} // namespace pellamo
