/*
 * Sizes a child element to the largest square its own rectangle allows after padding, on enabling
 * and again on a resize while active; without a child the component logs an error and switches
 * itself off.
 */
#include "shell/SquareImageFitter.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "shell/AspectBlend.h"

namespace pellamo {

void SquareImageFitter::Awake() {
    if (childImage) return;
    platform::Log::Error("SquareImageFitter on \"" + name() +
                         "\": the child picture is missing; this component requires one");
    SetEnabled(false);
}

void SquareImageFitter::OnEnable() {
    Fit();
}

void SquareImageFitter::OnRectTransformDimensionsChange() {
    if (isActiveAndEnabled()) Fit();
}

void SquareImageFitter::Fit() {
    if (!childImage) return;
    const platform::Vector2 size = node().rect().size();
    // A 200 x 120 rectangle with padding 10 gives min(180, 100) = 100; one narrower than twice the
    // padding gives 0, not a negative side.
    const float side = std::max(0.0f, std::min(size.x - 2.0f * padding, size.y - 2.0f * padding));
    AspectBlend::SetSize(*childImage, {side, side});
    childImage->SetAnchoredPosition({0, 0});
}

} // namespace pellamo
