#pragma once
// TextTruncator: shows a text in the label on its object, shortened with an ellipsis when it does
// not fit the label's width on one line (nor, in a label that wraps, its box on more lines). It shortens again whenever its rectangle changes size.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace pellamo {

class TextTruncator : public platform::Component {
public:
    /// Scene data: what ends a shortened text.
    std::string ellipsis = "..";
    /// The label (found on the same object when first needed).
    platform::Ref<platform::Text> targetText;
    /// The full text last given to SetText.
    std::string originalText;
    /// The text last put into the label.
    std::string lastAppliedText;

    /// Shows `text`, shortened when needed. Without a label on the object it logs an error and
    /// does nothing.
    void SetText(const std::string& text);
    /// Shortens originalText to fit the label's current width and shows it.
    void Truncate();

    void OnRectTransformDimensionsChange() override;

protected:
    void Awake() override;

private:
    bool Fits(const std::string& text) const;
    void Show(const std::string& text);
};

} // namespace pellamo
