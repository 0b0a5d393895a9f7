/*
 * Changes the rotation and cut settings from the player's presses and redraws both controls from
 * the stored values. The component keeps no copy of its own, so each change is written first and
 * Show is called after it.
 */
#include "menus/PlayStyleChooser.h"

#include <algorithm>
#include <string>

#include "catalogue/PlayStyleSettings.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/MyLang.h"

namespace pellamo {
namespace {

constexpr platform::Color kOn{0.98f, 0.62f, 0.2f, 1.0f};  // the screen's accent
constexpr platform::Color kOff{0.8f, 0.84f, 0.89f, 1.0f}; // a quiet grey on the white card

} // namespace

void PlayStyleChooser::Start() {
    Show();
}

void PlayStyleChooser::ToggleRotate() {
    PlayStyleSettings::SetRotatePieces(!PlayStyleSettings::RotatePieces());
    Show();
}

void PlayStyleChooser::NextCut() {
    const auto styles = AllCutStyles();
    const auto at = std::find(styles.begin(), styles.end(), PlayStyleSettings::Cut());
    // A stored cut that is not in the list also leads to the first style. The list must not be
    // empty, since the result is dereferenced.
    const auto next = (at == styles.end() || at + 1 == styles.end()) ? styles.begin() : at + 1;
    PlayStyleSettings::SetCut(*next);
    Show();
}

void PlayStyleChooser::Show() {
    if (rotateBox) rotateBox->color = PlayStyleSettings::RotatePieces() ? kOn : kOff;
    if (cutLabel)
        cutLabel->SetText(MyLang::Get("PlayStyle_Cut_" + std::string(CutStyleName(PlayStyleSettings::Cut()))));
}

} // namespace pellamo
