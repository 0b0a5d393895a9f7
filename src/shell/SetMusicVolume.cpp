/*
 * Ties the node's slider to the music volume, read once on start and written on each change.
 */
#include "shell/SetMusicVolume.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Slider.h"
#include "shell/MyMusic.h"

namespace pellamo {

void SetMusicVolume::Start() {
    slider = GetComponent<platform::Slider>();
    if (!slider) {
        platform::Log::Error("SetMusicVolume: no slider on " + node().name());
        return;
    }
    slider->SetValueWithoutNotify(MyMusic::MusicValue());
    changed_ = slider->onValueChanged.Subscribe([](float value) { MyMusic::SetMusicValue(value); });
}

// The key is left out while the reference is empty, as on a node with no slider.
void SetMusicVolume::DescribeState(nlohmann::ordered_json& node) const {
    if (slider) node["slider"] = slider->value();
}

} // namespace pellamo
