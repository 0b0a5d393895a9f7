#pragma once
// UnsafeAreaSpace: a spacer at the top or bottom of a layout whose minimum height equals the
// screen's unsafe area on that side (a notch, curved corners), so content stays in the safe area.
// A screen without a notch gives a zero-height spacer.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Geometry.h"

namespace pellamo {

/// Which edge the spacer keeps clear.
enum class UnsafeAreaKind { TopUnsafeArea = 0, BottomUnsafeArea = 1 };

class UnsafeAreaSpace : public platform::Component {
public:
    /// Scene data: the edge this spacer stands for.
    UnsafeAreaKind unsafeAreaKind = UnsafeAreaKind::TopUnsafeArea;

    /// The safe area in window pixels, origin at the bottom-left: from the source set below, or
    /// the whole screen.
    static platform::Rect SafeArea();
    /// Replaces where the safe area comes from (device info on phones; tests). Null: whole screen.
    static void SetSafeAreaSource(std::function<platform::Rect()> source);
    /// Sets the spacer's minimum height from the current safe area.
    void Apply();

protected:
    void Start() override;

private:
    platform::Subscription resize_;
};

} // namespace pellamo
