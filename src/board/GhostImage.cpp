/*
 * Shows or hides the picture's node to match the play option, at start and on each change, and
 * reports visibility and opacity for the state dump.
 */
#include "board/GhostImage.h"

#include "catalogue/PlayOptions.h"
#include "platform/core/Node.h"

namespace pellamo {

void GhostImage::Start() {
    settingChanged_ = PlayOptions::OnGhostImageChanged.Subscribe([this] { Apply(); });
    Apply();
}

void GhostImage::Apply() {
    if (picture) picture->SetActive(PlayOptions::GhostImage());
}

void GhostImage::DescribeState(nlohmann::ordered_json& node) const {
    node["ghost"] = {{"shown", picture && picture->activeSelf()}, {"opacity", kOpacity}};
}

} // namespace pellamo
