/*
 * Shows the button for an own photo, asks for confirmation on a click, and deletes in
 * DeleteConfirmed. Each step reads the current puzzle afresh from PuzzleLevels, so no id is stored
 * here.
 */
#include "menus/DeleteOwnPhotoButton.h"

#include "catalogue/OwnPhotoLibrary.h"
#include "catalogue/PuzzleLevels.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/sdk/Toast.h"
#include "shell/MyLang.h"
#include "shell/MyPopupOpener.h"
#include "shell/SceneLoader.h"

namespace pellamo {

void DeleteOwnPhotoButton::Start() {
    const auto info = PuzzleLevels::currentPuzzleInfo();
    node().SetActive(info && PuzzleLevels::IsOwnPhoto(*info));
}

void DeleteOwnPhotoButton::OnClicked() {
    if (MyPopup::activePopupCount() > 0 || !confirmDialog) return;
    confirmDialog->OpenPopup("", nullptr);
}

void DeleteOwnPhotoButton::DeleteConfirmed() {
    const auto info = PuzzleLevels::currentPuzzleInfo();
    // Checked again because this method doesn't depend on Start having hidden the button.
    if (!info || !PuzzleLevels::IsOwnPhoto(*info)) return;
    // A failed delete stops here, leaving the puzzle list and the scene as they are.
    if (!OwnPhotoLibrary::Delete(info->id)) {
        platform::Toast::Show(MyLang::Get("Photo_Not_Saved"));
        return;
    }
    PuzzleLevels::ReloadOwnPhotos(); // the current puzzle returns to the default one
    platform::Toast::Show(MyLang::Get("Photo_Deleted"));
    SceneLoader::LoadScene(Scenes::MainMenu);
}

void DeleteOwnPhotoButton::DescribeState(nlohmann::ordered_json& node) const {
    const auto info = PuzzleLevels::currentPuzzleInfo();
    // Without a current puzzle the id is an empty string.
    node["deletePhoto"] = {{"id", info ? info->id : std::string()}};
}

} // namespace pellamo
