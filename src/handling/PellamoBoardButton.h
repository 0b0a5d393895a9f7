#pragma once
// PellamoBoardButton: what the three board buttons share. Each finds its PellamoButtonControl on
// its own element when it starts and follows the board's change event; the scene binds OnClick
// to the button's press.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace pellamo {

class JigsawPuzzleControl;
class PellamoButtonControl;

class PellamoBoardButton : public platform::Component {
public:
    /// The board this button acts on: its own when set, else the board's shared Instance.
    JigsawPuzzleControl* Board() const;
    /// The look-and-state component found on the same element (null before Start).
    PellamoButtonControl* buttonControl() const { return buttonControl_.Get(); }
    /// Bound in the scene to the button's press.
    virtual void OnClick() = 0;
    /// The board reported a change.
    virtual void OnPuzzleChanged() = 0;

protected:
    void Start() override;
    void OnDestroy() override;
    /// The first states, set when the button starts.
    virtual void InitState() = 0;

    platform::Ref<JigsawPuzzleControl> ownBoard_;

private:
    platform::Ref<PellamoButtonControl> buttonControl_;
    platform::Subscription changed_;
};

} // namespace pellamo
