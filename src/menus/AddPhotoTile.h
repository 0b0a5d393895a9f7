#pragma once
// AddPhotoTile: the first tile of My Puzzles, which invites the player to make a puzzle of their
// own photo and says how (on desktop: drop the photo onto the window; in the browser: tap to
// choose one). Tapping it opens the browser's file chooser, or on desktop repeats the hint as a
// toast; while a photo is being added it says that one is on its way.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shell/IDescribeState.h"

namespace platform {
class Button;
}

namespace pellamo {

class AddPhotoTile : public platform::Component, public IDescribeState {
public:
    /// Scene data: the tile's button (its click runs OnClicked).
    platform::Ref<platform::Button> button;

    /// The tile's action: the file chooser in the browser, the drop hint as a toast on desktop
    /// (or the "adding" toast while busy).
    void OnClicked();
    /// Adds `addPhoto` {busy}.
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Awake() override;

private:
    platform::Subscription clicked_;
};

} // namespace pellamo
