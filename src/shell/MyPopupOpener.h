#pragma once
// MyPopupOpener: opens a popup made from its template under the scene's main UI root.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "shell/MyPopup.h"

namespace pellamo {

class MyPopupOpener : public platform::Component {
public:
    /// Builds one popup under `parent` and answers its MyPopup (the scene data's popup prefab).
    using PopupTemplate = std::function<MyPopup&(platform::Node& parent)>;

    PopupTemplate popupTemplate;

    /// OpenPopup with an empty message and no callback.
    MyPopup* OpenPopup() { return OpenPopup("", nullptr); }
    /// Builds a popup from the template under the main UI root, shown at scale 0 (its opening
    /// animation brings it in), and opens it with `message` and `closed`. Answers the popup, or
    /// null (logged) without a template or a main UI root.
    MyPopup* OpenPopup(std::string message, MyPopup::DialogClosed closed);
};

} // namespace pellamo
