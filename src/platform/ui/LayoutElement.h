#pragma once
// LayoutElement: overrides the sizes a node reports to layout (values below 0 are "not set"),
// or takes the node out of its parent's layout altogether (ignoreLayout).

#include "platform/core/Component.h"
#include "platform/ui/LayoutElementSource.h"

namespace platform {

class LayoutElement : public Component, public LayoutElementSource {
public:
    /// True when the parent's layout group leaves this node alone.
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);
    float minWidth() const { return min_[0]; }
    float minHeight() const { return min_[1]; }
    float preferredWidth() const { return preferred_[0]; }
    float preferredHeight() const { return preferred_[1]; }
    float flexibleWidth() const { return flexible_[0]; }
    float flexibleHeight() const { return flexible_[1]; }
    /// Setters mark layout dirty when the value changes (negative: not set).
    void SetMinWidth(float v) { Set(min_[0], v); }
    void SetMinHeight(float v) { Set(min_[1], v); }
    void SetPreferredWidth(float v) { Set(preferred_[0], v); }
    void SetPreferredHeight(float v) { Set(preferred_[1], v); }
    void SetFlexibleWidth(float v) { Set(flexible_[0], v); }
    void SetFlexibleHeight(float v) { Set(flexible_[1], v); }

    LayoutSizes GetLayoutSizes(int axis) const override;
    int layoutPriority() const override { return 1; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float& field, float v);
    bool ignoreLayout_ = false;
    float min_[2] = {-1, -1};
    float preferred_[2] = {-1, -1};
    float flexible_[2] = {-1, -1};
};

} // namespace platform
