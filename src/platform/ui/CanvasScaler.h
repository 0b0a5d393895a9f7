#pragma once
// CanvasScaler: picks the scale factor of the root canvas on the same node. With
// ScaleWithScreenSize the reference resolution is matched by a blend of width and height on a
// log scale: scale = exp2(lerp(log2(w / refW), log2(h / refH), match)).

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"

namespace platform {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{800.0f, 600.0f}; ///< the design size in UI units
    float matchWidthOrHeight = 0.0f;             ///< 0 matches the width, 1 the height
    float scaleFactor = 1.0f;                    ///< the scale in ConstantPixelSize mode
    float referencePixelsPerUnit = 100.0f;       ///< kept for scene data; sprites are 1 px per unit

    /// The scale factor for a window of width × height pixels (1 for an empty window).
    float ComputeScale(float width, float height) const;
};

} // namespace platform
