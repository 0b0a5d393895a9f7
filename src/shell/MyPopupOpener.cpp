#include "shell/MyPopupOpener.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "shell/MainUiRoot.h"

namespace pellamo {

MyPopup* MyPopupOpener::OpenPopup(std::string message, MyPopup::DialogClosed closed) {
    if (!popupTemplate) {
        platform::Log::Error("MyPopupOpener: no popup template on " + node().name());
        return nullptr;
    }
    platform::Node* root = MainUiRoot::instanceNode();
    if (!root) return nullptr;
    MyPopup* popup = nullptr;
    {
        // The popup's components wake once it is placed and scaled, as a loaded prefab would.
        platform::DeferAwakeScope scope;
        popup = &popupTemplate(*root);
        platform::Node& popupNode = popup->node();
        popupNode.SetLocalScale({0, 0, 1});
        popupNode.SetActive(true);
        popup->uiRoot = root;
    }
    popup->Open(std::move(message), std::move(closed));
    return popup;
}

} // namespace pellamo
