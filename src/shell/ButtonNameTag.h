#pragma once
// ButtonNameTag: a button's name in a small label beside it, hidden until asked for: shown for a
// few seconds by Show (a board's first opening shows every name), or by a long press on the
// button, lingering a moment after the finger lifts. A long press that showed the name does not
// also press the button.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/PointerEvents.h"
#include "shell/IDescribeState.h"

namespace platform {
class CanvasGroup;
class Node;
} // namespace platform

namespace pellamo {

class ButtonNameTag : public platform::Component,
                      public platform::IPointerDownHandler,
                      public platform::IPointerUpHandler,
                      public platform::IPointerExitHandler,
                      public IDescribeState {
public:
    // ----- scene data -----
    /// The label element, outside the button so the button's press animation leaves it alone;
    /// it follows the button's centre while shown, is inactive while hidden and fades through a
    /// CanvasGroup of its own.
    platform::Ref<platform::Node> label;
    /// Seconds a press must hold before the name shows.
    float longPressSeconds = 0.5f;
    /// Seconds the name stays after a long press ends.
    float lingerSeconds = 1.5f;
    /// Seconds of the fade in and of the fade out.
    float fadeSeconds = 0.3f;

    /// Fades the name in, keeps it `seconds`, then fades it out; a name already showing restarts.
    /// A button that is hidden itself shows nothing.
    void Show(float seconds);
    /// True while the name is shown or fading.
    bool Showing() const;

    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    void OnPointerExit(platform::PointerEventData& e) override;
    /// Adds `nameTag` {`showing`} to the node's entry in `state`.
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::CanvasGroup* Group();
    void Hide();
    void Follow();
    platform::Sequence WaitForLongPress(int pointerId);
    platform::Sequence ShowFor(float seconds);

    platform::SequenceHandle press_;
    platform::SequenceHandle show_;
    int pressingPointer_ = 0;
    bool pressing_ = false;
    bool longPressed_ = false;
};

} // namespace pellamo
