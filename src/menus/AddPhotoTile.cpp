#include "menus/AddPhotoTile.h"

#include "menus/OwnPhotoImporter.h"
#include "platform/sdk/PhotoPicker.h"
#include "platform/sdk/Toast.h"
#include "platform/ui/Button.h"
#include "shell/MyLang.h"

namespace pellamo {

void AddPhotoTile::Awake() {
    if (button) clicked_ = button->onClick.Subscribe([this] { OnClicked(); });
}

void AddPhotoTile::OnClicked() {
    if (OwnPhotoImporter::IsBusy()) return platform::Toast::Show(MyLang::Get("Photo_Adding"));
    // In the browser the tap opens the file chooser; where there is none, the hint says how.
    if (platform::PhotoPicker::kAvailable && platform::PhotoPicker::Open()) return;
    platform::Toast::Show(MyLang::Get(platform::PhotoPicker::kAvailable ? "Photo_Pick_Failed" : "Photo_Drop_Hint"));
}

void AddPhotoTile::DescribeState(nlohmann::ordered_json& node) const {
    node["addPhoto"] = {{"busy", OwnPhotoImporter::IsBusy()}};
}

} // namespace pellamo
