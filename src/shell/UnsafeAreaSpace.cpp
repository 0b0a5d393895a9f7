/*
 * Turns the safe area, given in window pixels, into the minimum height of the LayoutElement on the
 * same node. Start applies it once and again on each root resize while the node is active; the
 * source of the safe area is shared by all spacers.
 */
#include "shell/UnsafeAreaSpace.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutElement.h"
#include "shell/AspectBlend.h"

namespace pellamo {
namespace {
std::function<platform::Rect()>& Source() {
    static platform::ProcessLocal<std::function<platform::Rect()>> source;
    return *source;
}
} // namespace

platform::Rect UnsafeAreaSpace::SafeArea() {
    if (Source()) return Source()();
    return {0, 0, static_cast<float>(platform::Screen::width()), static_cast<float>(platform::Screen::height())};
}

void UnsafeAreaSpace::SetSafeAreaSource(std::function<platform::Rect()> source) {
    Source() = std::move(source);
}

void UnsafeAreaSpace::Start() {
    resize_ = AspectBlend::SubscribeRootResize(AspectBlend::FindRoot(node()), "UnsafeAreaSpace", [this] {
        if (node().activeInHierarchy()) Apply();
    });
    Apply();
}

void UnsafeAreaSpace::Apply() {
    auto* spacer = GetComponent<platform::LayoutElement>();
    if (!spacer) {
        platform::Log::Error("UnsafeAreaSpace on \"" + name() + "\": no LayoutElement to size");
        return;
    }
    const platform::Rect safe = SafeArea();
    // The origin is at the bottom: on a screen 2400 high with y 60 and height 2240, the bottom
    // inset is 60 and the top one 2400 - 2300 = 100.
    const float inset = unsafeAreaKind == UnsafeAreaKind::BottomUnsafeArea
                            ? safe.y
                            : static_cast<float>(platform::Screen::height()) - (safe.y + safe.height);
    const auto* canvas = platform::Canvas::FindRootCanvas(node());
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Pixels become canvas units: 100 at scale 2 gives 50. A scale of zero or less counts as 1.
    spacer->SetMinHeight(inset / (scale > 0.0f ? scale : 1.0f));
}

} // namespace pellamo
