#pragma once
// ParentalGateOpenURL: opens an outside address only after the parental gate passed. It opens a
// fresh gate popup (its node's MyPopupOpener builds it) and, on acceptance, opens the address
// half a second later and reports it ("ParentalGate", "OpenUrl", address).

#include <string>

#include "platform/core/Component.h"

namespace pellamo {

class ParentalGateOpenURL : public platform::Component {
public:
    /// Scene data: game seconds from acceptance to opening the address.
    float openUrlDelay = 0.5f;

    /// Remembers `url` and opens the gate.
    void OpenParentalGateURL(const std::string& url);
    /// Opens `url` through the gate when the settings ask for one, else at once.
    void OpenURL(const std::string& url);

private:
    void OnGateMessage(const std::string& message);
    std::string url_;
};

} // namespace pellamo
