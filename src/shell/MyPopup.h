#pragma once
// MyPopup: a dialog shown over a dimmed screen. Open counts it among the live popups, lays the
// dimming layer ("PopupBackground") directly under it and plays the open sound; Close plays its
// closing animation (the OpenCloseTween on its node), fades the dimming layer out and, 0.5 s
// later, calls back and destroys both. The popup's own opening animation is scene data (a
// TweenWhenShownDelay on the popup, for example); its tween must not deactivate the popup, whose
// own timer removes it.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"

namespace pellamo {

class MyPopup : public platform::Component {
public:
    /// Called with the popup once it has closed, just before it is destroyed.
    using DialogClosed = std::function<void(MyPopup&)>;

    /// Seconds from Close to the callback and the popup's removal (scaled time).
    static constexpr float kCloseDelay = 0.5f;
    /// Seconds the dimming layer takes to appear and to vanish.
    static constexpr float kDimInTime = 0.4f;
    static constexpr float kDimOutTime = 0.2f;

    platform::Color backgroundColor{10.0f / 255.0f, 10.0f / 255.0f, 10.0f / 255.0f, 0.6f};
    std::string openSound;  ///< clip (empty: the theme sound "MyPopupOpen")
    std::string closeSound; ///< clip (empty: the theme sound "MyPopupClose")
    std::string message;    ///< handed over by Open
    DialogClosed onDialogClosed;
    platform::Ref<platform::Node> uiRoot;       ///< the UI root it lives in (empty: the "Canvas" root)
    platform::Ref<platform::Node> dimmingLayer; ///< made by Open
    bool closeSilent = false;

    /// Number of popups opened and not yet destroyed, in the whole process.
    static int activePopupCount();

    /// Stores `text` and `closed`, counts the popup, adds the dimming layer and plays the open
    /// sound after the current update. A second Open only updates the message and callback.
    void Open(std::string text, DialogClosed closed);
    /// Close with the stored callback.
    void Close();
    /// Plays the closing animation and sound, fades the dimming layer and removes the popup after
    /// kCloseDelay, calling `closed` first when given. Repeated calls while closing are ignored.
    void Close(DialogClosed closed);
    /// Close without the close sound, with the stored callback.
    void CloseSilent();
    /// True from Close until the popup is gone.
    bool IsClosing() const { return closing_; }

protected:
    void OnDestroy() override;

private:
    platform::Node* Root();
    void AddDimmingLayer();
    void FadeDimmingLayer(float to, float seconds);
    platform::Sequence Fade(float from, float to, float seconds);
    void Finish(const DialogClosed& closed);

    bool counted_ = false;
    bool closing_ = false;
    platform::SequenceHandle dimFade_;
};

} // namespace pellamo
