/*
 * Turns a share into one of three badge states: hidden, percentage or star. Show only looks the
 * share up; ShowShare makes the choice and sets every part, so one badge can be reused for
 * changing values.
 */
#include "catalogue/ShowCategoryProgress.h"

#include "catalogue/PuzzleLevels.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace pellamo {

std::string ShowCategoryProgress::PercentText(float p) {
    return std::to_string(platform::RoundToEven(static_cast<double>(p) * 100.0)) + "<size=25>%</size>";
}

void ShowCategoryProgress::Show(const std::string& categoryName) {
    ShowShare(PuzzleLevels::GetCategoryProgress(categoryName));
}

void ShowCategoryProgress::ShowShare(float p) {
    // Written as a negated comparison so that NaN also hides the badge.
    if (!(p > 0.0001f)) {
        Hide();
        return;
    }
    node().SetActive(true);
    // A share of 0.996 still appears as text, rounded to 100; the star needs more than 0.9999.
    const bool done = p > 0.9999f;
    if (star) star->SetActive(done);
    if (text) {
        text->node().SetActive(!done);
        if (!done) text->SetText(PercentText(p));
    }
    if (!image) image = GetComponent<platform::UiImage>();
    if (image) image->SetFillAmount(p);
}

void ShowCategoryProgress::Hide() {
    node().SetActive(false);
}

} // namespace pellamo
