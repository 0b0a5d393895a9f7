/*
 * Sends a link either straight to LinkOpener or through a parental gate popup, as AppSettings
 * decides. On the gated path the address waits in url_ until the gate reports back; acceptance
 * opens and logs it after openUrlDelay.
 */
#include "services/ParentalGateOpenURL.h"

#include "catalogue/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/sdk/LinkOpener.h"
#include "services/Analytics.h"
#include "services/ParentalGate.h"
#include "shell/MyPopupOpener.h"

namespace pellamo {

void ParentalGateOpenURL::OpenURL(const std::string& url) {
    if (AppSettings::UseParentalGate()) OpenParentalGateURL(url);
    else platform::LinkOpener::Open(url);
}

void ParentalGateOpenURL::OpenParentalGateURL(const std::string& url) {
    auto* opener = GetComponent<MyPopupOpener>();
    // A missing opener, popup or gate component all end as a null gate, which is logged and leaves
    // url_ unchanged.
    MyPopup* popup = opener ? opener->OpenPopup() : nullptr;
    auto* gate = popup ? popup->GetComponent<ParentalGate>() : nullptr;
    if (!gate) {
        platform::Log::Error("ParentalGateOpenURL: no parental gate popup to open");
        return;
    }
    url_ = url;
    // The gate may call back after this component is gone, so the receiver holds a Ref and tests
    // it first.
    platform::Ref<ParentalGateOpenURL> self(this);
    gate->receiver = [self](const std::string& message) {
        if (self) self->OnGateMessage(message);
    };
}

void ParentalGateOpenURL::OnGateMessage(const std::string& message) {
    if (message == "ParentalGateCancel") {
        url_.clear();
        return;
    }
    if (message != "ParentalGateAccept" || url_.empty()) return;
    // The delayed call gets its own copy, so a later change to url_ cannot alter which address
    // opens.
    const std::string url = url_;
    Invoke(
        [url] {
            platform::LinkOpener::Open(url);
            Analytics::LogEvent("ParentalGate", "OpenUrl", url);
        },
        openUrlDelay);
}

} // namespace pellamo
