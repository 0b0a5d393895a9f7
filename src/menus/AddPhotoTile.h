#pragma once
// AddPhotoTile: the first tile of My Puzzles, which invites the player to make a puzzle of their
// own photo and says how (on desktop: drop the photo onto the window). Tapping it repeats the
// hint as a toast, or says a photo is on its way while one is being added.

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

    /// The tile's action: the drop hint as a toast (or the "adding" toast while busy).
    void OnClicked();
    /// Adds `addPhoto` {busy}.
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Awake() override;

private:
    platform::Subscription clicked_;
};

} // namespace pellamo
