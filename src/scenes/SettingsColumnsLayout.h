#pragma once
// SettingsColumnsLayout: stacks the settings screen's cards in its node (the scroll content).
// On a narrow screen they make one column in order; where two wide cards fit side by side
// (landscape phones and large screens) the `left` ones stand beside the `right` ones. It
// follows the scroll view's width whenever that changes.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace pellamo {

class SettingsColumnsLayout : public platform::Component {
public:
    /// Scene data: the cards (any heights) of each column, top to bottom.
    std::vector<platform::Ref<platform::Node>> left, right;
    /// Scene data: cards after both columns: in one column they follow `right`; in two, each
    /// goes below whichever column is shorter then, so the columns end near each other.
    std::vector<platform::Ref<platform::Node>> tail;
    /// Space above the first card and between cards.
    float gap = 36.0f;
    /// A card's width in one column; in two columns each is as wide as fits, but no less than
    /// kMinTwoColumnWidth.
    static constexpr float kCardWidth = 940.0f;
    static constexpr float kMinTwoColumnWidth = 840.0f;

    /// Whether a view `width` wide shows two columns.
    static bool TwoColumns(float width);
    /// Lays the cards out for the view's current width.
    void Apply();

protected:
    void Start() override { Apply(); }
    void Update() override;

private:
    float Stack(std::vector<platform::Ref<platform::Node>>& cards, float x, float width, float top) const;
    float appliedWidth_ = -1.0f;
};

} // namespace pellamo
