#pragma once
// IAccessibleName: a component that knows what a screen reader should call its control (a
// picture tile has no words of its own to read).

#include <string>

namespace pellamo {

struct IAccessibleName {
    virtual ~IAccessibleName() = default;
    /// The control's name in the player's language.
    virtual std::string AccessibleName() const = 0;
};

} // namespace pellamo
