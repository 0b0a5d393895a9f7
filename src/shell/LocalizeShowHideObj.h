#pragma once
// LocalizeShowHideObj: shows its own object only in languages whose text for the token is "YES"
// (an offer made for some markets only).

#include "shell/LocalizeComponent.h"

namespace pellamo {

class LocalizeShowHideObj : public LocalizeComponent {
public:
    /// True when `value`, trimmed and upper-cased, is "YES".
    static bool IsShown(const std::string& value);

protected:
    bool Apply() override;
};

} // namespace pellamo
