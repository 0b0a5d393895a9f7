/*
 * Copies the popup's message into the label at Start; after a later change of the message,
 * UpdateMessage has to be called again.
 */
#include "shell/MyPopupMessage.h"

#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "shell/MyPopup.h"

namespace pellamo {

void MyPopupMessage::Start() {
    UpdateMessage();
}

void MyPopupMessage::UpdateMessage() {
    if (!myPopup) myPopup = node().GetComponentInParent<MyPopup>(true);
    if (!text) text = GetComponent<platform::Text>();
    if (myPopup && text) text->SetText(myPopup->message);
}

} // namespace pellamo
