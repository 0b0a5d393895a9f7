#include "menus/AddPhotoTile.h"

#include "menus/OwnPhotoImporter.h"
#include "platform/sdk/Toast.h"
#include "platform/ui/Button.h"
#include "shell/MyLang.h"

namespace pellamo {

void AddPhotoTile::Awake() {
    if (button) clicked_ = button->onClick.Subscribe([this] { OnClicked(); });
}

void AddPhotoTile::OnClicked() {
    platform::Toast::Show(MyLang::Get(OwnPhotoImporter::IsBusy() ? "Photo_Adding" : "Photo_Drop_Hint"));
}

void AddPhotoTile::DescribeState(nlohmann::ordered_json& node) const {
    node["addPhoto"] = {{"busy", OwnPhotoImporter::IsBusy()}};
}

} // namespace pellamo
