#pragma once
// Balloon: one balloon of the celebration. It rises at `speed` until it has left its panel at the
// top; a press pops it: its burst plays, its pictures vanish and stop taking input, a pop sound
// plays, and the balloon is removed `destroyDelay` seconds later. A balloon pops once.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "shell/IDescribeState.h"

namespace pellamo {

class Balloon : public platform::Component, public platform::IPointerDownHandler, public IDescribeState {
public:
    /// Scene data: the burst shown when it pops (inactive until then); may be empty.
    platform::Ref<platform::Node> balloonPopParticle;
    /// Scene data: pop clips; entry 0 is the usual pop. Must not be empty.
    std::vector<std::string> popSounds;
    /// Rising speed in units per second (the generator sets it).
    float speed = 1.0f;
    /// Seconds from the pop to the removal.
    float destroyDelay = 0.8f;
    /// Once its bottom edge rises above this y (parent space), it is removed (the generator sets it).
    float destroyY = 500.0f;

    /// Pops the balloon (ignored once popped).
    void Pop();
    /// True once popped.
    bool IsPopped() const { return popped_; }
    /// The clip a pop plays for a draw `k` of 0…99 and a draw `pick` among the clips: the usual
    /// pop for k ≥ 30, otherwise clip `pick`. Empty when there are no clips.
    static std::string PopSoundFor(const std::vector<std::string>& clips, int k, int pick);

    void OnPointerDown(platform::PointerEventData& e) override;
    /// Adds `balloon` {`center` (screen point), `popped`} to the state dump.
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Update() override;

private:
    void HidePictures();
    bool popped_ = false;
};

} // namespace pellamo
