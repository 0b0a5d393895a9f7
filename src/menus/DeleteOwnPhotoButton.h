#pragma once
// DeleteOwnPhotoButton: the difficulty screen's delete button, shown only while the current
// puzzle is one of the player's own photos. Its click asks first (the confirmation popup); once
// confirmed, the photo goes with its picture, save files and progress record, and the menu opens.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shell/IDescribeState.h"

namespace pellamo {

class MyPopupOpener;

class DeleteOwnPhotoButton : public platform::Component, public IDescribeState {
public:
    /// Scene data: opens the confirmation popup.
    platform::Ref<MyPopupOpener> confirmDialog;

    /// The button's action: opens the confirmation (nothing while a popup is open).
    void OnClicked();
    /// The confirmation's answer: deletes the current photo, says so and returns to the menu.
    void DeleteConfirmed();
    /// Adds `deletePhoto` {id} (the photo it would delete).
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Start() override;
};

} // namespace pellamo
