/*
 * Turns primary pointer presses into action calls: Awake indexes the scene's entries by link id in
 * actions_, Update finds the link under the press, and OnLinkClicked looks it up there.
 */
#include "shell/LinkEventHandler.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace pellamo {
namespace {
// The mouse or the first finger; other fingers never open links.
bool IsPrimary(int id) {
    return id == platform::kMousePointerId || id == 0;
}
} // namespace

void LinkEventHandler::Awake() {
    if (!richText) richText = GetComponent<platform::Text>();
    // The actions are copied, so entries added to linkEvents after this are not seen.
    for (const LinkEvent& e : linkEvents) actions_.try_emplace(e.linkID, e.onClick);
}

void LinkEventHandler::Update() {
    if (!richText) return;
    for (const auto& input : platform::Input::pointerEvents()) {
        if (input.phase != platform::PointerPhase::Down || !IsPrimary(input.id)) continue;
        if (auto link = richText->FindLink(input.position)) OnLinkClicked(*link);
        // At most one primary press is handled per frame, whether or not it hit a link.
        return;
    }
}

void LinkEventHandler::OnLinkClicked(const std::string& linkID) {
    auto found = actions_.find(linkID);
    if (found == actions_.end() || found->second.empty()) {
        platform::Log::Warning("LinkEventHandler: no action for link \"" + linkID + "\"");
        return;
    }
    for (const auto& action : found->second)
        if (action) action();
}

} // namespace pellamo
