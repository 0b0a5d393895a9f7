#pragma once
// TextScale: how much larger than their set size every label is drawn, for players who read
// larger text. The game sets the factor from its own preference; each Text multiplies its font
// size by it, and a change lays every label of the loaded scenes out again.

namespace platform {

class TextScale {
public:
    /// The factor every label's font size is multiplied by (1 unless set).
    static float Factor();
    /// Sets the factor (clamped to 0.5..3) and marks every label of the loaded scenes, shown or
    /// not, for layout when it changed.
    static void Set(float factor);
    /// `size` grown by the factor, rounded, at least 1.
    static int Scaled(int size);
};

} // namespace platform
