#pragma once
// PellamoMenuLayoutAdjust: sizes the menu grid's square cells to the screen: two columns on
// portrait phones, three otherwise, with spacing and an inner margin proportional to the cell.
// It runs whenever the grid's rectangle changes size.

#include "platform/core/Component.h"

namespace pellamo {

class PellamoMenuLayoutAdjust : public platform::Component {
public:
    /// Scene data: screens taller than this (height / width) get two columns.
    float row3aspect = 1.3f;
    /// Scene data: the spacing and inner margin as a share of the cell size.
    float spacingK = 0.06f;

    /// The number of columns for a screen of `width` × `height` pixels.
    int ColumnsFor(int width, int height) const;
    /// Applies the cell size, spacing, margin and column count to the grid on this element.
    void Adjust();
    void OnRectTransformDimensionsChange() override;

protected:
    void Start() override;
};

} // namespace pellamo
