/*
 * Shows the current puzzle's credit and lets a tap follow its link. The text is rebuilt in
 * OnEnable, so it follows the puzzle and language of that moment, while a tap reads the credit
 * afresh rather than from the shown text.
 */
#include "catalogue/CcLabel.h"

#include "catalogue/CatalogueTexts.h"
#include "catalogue/PuzzleLevels.h"
#include "platform/core/Node.h"
#include "platform/sdk/LinkOpener.h"
#include "platform/ui/Text.h"

namespace pellamo {
namespace {
ImageLicenseInfo CurrentCredit() {
    const auto info = PuzzleLevels::currentPuzzleInfo();
    // A missing puzzle or missing licence data both give empty fields, so callers need no null
    // check.
    return info && info->LicenseInfo ? *info->LicenseInfo : ImageLicenseInfo{};
}
} // namespace

std::string CcLabel::CreditText() {
    const ImageLicenseInfo c = CurrentCredit();
    const auto caption = [](const char* token) { return CatalogueTexts::Get(token, "UI") + " "; };
    return caption("Image_Author") + c.Author + "\n" + caption("License") + c.License + "\n" + caption("Link") + c.Link;
}

void CcLabel::OnEnable() {
    if (!text) text = GetComponent<platform::Text>();
    if (text) text->SetText(CreditText());
}

void CcLabel::ShowLabel() {
    // A call while the label is shown must not schedule a second hide.
    if (node().activeSelf()) return;
    node().SetActive(true);
    Invoke([this] { HideLabel(); }, hideDelay);
}

// FIXME: plays no closing animation until the open/close tween exists; it simply hides.
void CcLabel::HideLabel() {
    if (node().activeSelf()) node().SetActive(false);
}

void CcLabel::OnPointerDown(platform::PointerEventData& e) {
    (void)e;
}

void CcLabel::OnPointerClick(platform::PointerEventData& e) {
    (void)e;
    if (playClickSound) playClickSound();
    const std::string link = CurrentCredit().Link;
    HideLabel();
    // A picture without a link still gets the click sound and the hiding, but opens nothing.
    if (link.empty()) return;
    if (openThroughGate) openThroughGate(link);
    else platform::LinkOpener::Open(link);
}

} // namespace pellamo
