/*
 * Blends two stored sizes by the root's aspect and writes the result to its own node. Apply runs
 * from Start, on root resizes and from LateUpdate, which compares a hash of the settings with the
 * last applied one to notice fields written directly.
 */
#include "shell/AspectResizer.h"

#include "platform/core/Node.h"
#include "shell/AspectBlend.h"

namespace pellamo {

void AspectResizer::SetPosScale(float iPadX, float iPadY, float iPadZ, float s8X, float s8Y, float s8Z, float scaleK) {
    (void)scaleK;
    size_iPad = {iPadX, iPadY, iPadZ};
    size_S8 = {s8X, s8Y, s8Z};
    // Sizes (100, 200) and (200, 100) have the same sum of squares, hence the same hash.
    dirty_ = true; // the hash alone can miss a change
}

void AspectResizer::Apply() {
    const float t = AspectBlend::T(root_, node());
    AspectBlend::SetSize(node(), size_iPad.xy() + (size_S8.xy() - size_iPad.xy()) * t);
    appliedHash_ = Hash();
    dirty_ = false;
}

int AspectResizer::Hash() const {
    return static_cast<int>(AspectBlend::SquaredLength(size_iPad) * 100.0f +
                            AspectBlend::SquaredLength(size_S8) * 100.0f);
}

void AspectResizer::Start() {
    root_ = AspectBlend::FindRoot(node());
    resize_ = AspectBlend::SubscribeRootResize(*root_, "AspectResizer", [this] { Apply(); });
    Apply();
}

void AspectResizer::LateUpdate() {
    if (dirty_ || Hash() != appliedHash_) Apply();
}

} // namespace pellamo
