/*
 * Turns a window size into one scale by blending two logarithmic ratios.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

namespace platform {

float CanvasScaler::ComputeScale(float width, float height) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (width <= 0 || height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float logW = std::log2(width / referenceResolution.x);
    const float logH = std::log2(height / referenceResolution.y);
    // 1600 by 600 against 800 by 600 gives logs 1 and 0; match 0.5 gives exp2(0.5), about 1.41.
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

} // namespace platform
