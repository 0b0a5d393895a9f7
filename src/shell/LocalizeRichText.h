#pragma once
// LocalizeRichText: a rich-text label (markup shown as styles) showing one token's text. The
// label is looked up once at creation; without one the component warns, naming its object, and
// neither localises nor listens for language changes.

#include "platform/core/Ref.h"
#include "shell/LocalizeComponent.h"

namespace platform {
class Text;
}

namespace pellamo {

class LocalizeRichText : public LocalizeComponent {
public:
    /// The label (found on the node at creation when not set).
    platform::Ref<platform::Text> richText;

protected:
    bool ReadyToLocalize() override;
    /// Writes Format(MyLang::Get(token)) into the label.
    bool Apply() override;
    /// The text as shown; the plain component shows the value unchanged.
    virtual std::string Format(std::string value) const { return value; }
};

} // namespace pellamo
