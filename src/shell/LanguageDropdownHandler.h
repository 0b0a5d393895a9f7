#pragma once
// LanguageDropdownHandler: fills the Dropdown on its object with the seven languages (display
// name and flag, in LangCode order) on its first frame and selects the current one. Choosing an
// option makes that language current; this older menu leaves the wiring of OnLanguageSelected to
// whoever builds it. The option texts stay in the language they were built in.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Dropdown;
}

namespace pellamo {

class LanguageDropdownHandler : public platform::Component {
public:
    /// The menu (the Dropdown on the same object, found on the first frame).
    platform::Ref<platform::Dropdown> dropdown;

    /// Makes the language at `index` (LangCode order) current and stores it.
    virtual void OnLanguageSelected(int index);
    /// Rebuilds the options and selects the current language.
    void BuildOptions();

    void Start() override;
};

} // namespace pellamo
