#pragma once
// AspectScaler_iPad: a two-step scale: one for screens narrower than 1.45:1 (tablets, every
// portrait screen), another for wider ones.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace pellamo {

class AspectScaler_iPad : public platform::Component {
public:
    /// The aspect (w / h) at which the phone scale takes over.
    static constexpr float AspectFactor_iPad = 1.45f;
    /// Scene data: the scale below the threshold.
    float scale_iPad = 1.0f;
    /// Scene data: the scale at and above the threshold.
    float scale_Phone = 1.0f;

    /// The scale of the current aspect's setting.
    float CurrentScale() const;
    /// Sets the current aspect's setting and applies it.
    void SetCurrentScale(float scale);
    /// Applies the setting for the root's current aspect now.
    void Apply();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool IsPhoneAspect() const;

    platform::Ref<platform::Node> root_;
    platform::Subscription resize_;
    float appliedScale_ = 1.0f;
};

} // namespace pellamo
