#pragma once
// GhostImage: the picture shown faintly under the pieces (a quarter opacity) while the
// "GhostImage" setting is on, following changes at once. It is apart from the hint button's
// picture, which still shows in full over it. Its own node stays active; `picture` is the part
// shown and hidden.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "shell/IDescribeState.h"

namespace pellamo {

class GhostImage : public platform::Component, public IDescribeState {
public:
    /// How strongly the picture shows through.
    static constexpr float kOpacity = 0.25f;
    /// The faint picture's node (scene data).
    platform::Ref<platform::Node> picture;

    /// Adds "ghost": {"shown": bool, "opacity": kOpacity}.
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Start() override;

private:
    void Apply();
    platform::Subscription settingChanged_;
};

} // namespace pellamo
