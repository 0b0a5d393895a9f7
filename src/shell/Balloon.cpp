/*
 * Raises a balloon each frame and removes it when it has climbed far enough, or sooner after a
 * pop. A press goes to Pop, which shows the burst, hides the pictures, schedules the removal and
 * then chooses a sound. Update does not look at popped_, so a popped balloon goes on rising until
 * it is removed. The random draws are made in Pop and handed to PopSoundFor, which gives the same
 * clip for the same arguments.
 */
#include "shell/Balloon.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ParticleEmitter.h"
#include "shell/MySounds.h"

namespace pellamo {

void Balloon::Update() {
    platform::Vector2 p = node().anchoredPosition();
    p.y += speed * platform::Time::deltaTime();
    node().SetAnchoredPosition(p);
    // One full height is taken off: with destroyY 500 and a height of 120, the balloon goes once y
    // passes 620.
    if (p.y - node().rect().height > destroyY) platform::Node::Destroy(&node());
}

void Balloon::OnPointerDown(platform::PointerEventData& e) {
    (void)e;
    Pop();
}

std::string Balloon::PopSoundFor(const std::vector<std::string>& clips, int k, int pick) {
    if (clips.empty()) return {};
    // With k drawn from 0 to 99, 70 draws in 100 take clip 0, and the rest take pick, which may be
    // 0 too. A pick outside the list also falls back to clip 0.
    if (k >= 30 || pick < 0 || pick >= static_cast<int>(clips.size())) return clips[0];
    return clips[static_cast<std::size_t>(pick)];
}

void Balloon::HidePictures() {
    for (platform::Graphic* g : node().GetComponentsInChildren<platform::Graphic>(true)) {
        if (dynamic_cast<platform::ParticleEmitter*>(g)) continue; // the burst shows instead
        g->color.a = 0.0f;
        g->raycastTarget = false;
    }
}

void Balloon::Pop() {
    if (popped_) return;
    // Set before the other steps, so a second press during destroyDelay returns above and
    // schedules no second removal.
    popped_ = true;
    if (balloonPopParticle) balloonPopParticle->SetActive(true);
    HidePictures();
    platform::Node* self = &node();
    Invoke([self] { platform::Node::Destroy(self); }, destroyDelay);
    const int k = platform::Random::Range(0, 100);
    const int pick = popSounds.empty() ? 0 : platform::Random::Range(0, static_cast<int>(popSounds.size()));
    const std::string clip = PopSoundFor(popSounds, k, pick);
    if (clip.empty()) {
        platform::Log::Error("* Error: Balloon has no pop sounds");
        return;
    }
    MySounds::PlayClip(clip, "", 1.0f);
}

void Balloon::DescribeState(nlohmann::ordered_json& entry) const {
    // The middle of the balloon's round body, which sits above its string.
    const platform::Rect r = node().rect();
    // For a rect 100 wide and 200 high with its corner at (-50, -100), this is the local point (0,
    // 20).
    const platform::Vector3 world = node().TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.6f, 0});
    const platform::Vector2 screen = platform::Screen::WorldToScreen({world.x, world.y});
    entry["balloon"] = {{"center", {std::round(screen.x), std::round(screen.y)}}, {"popped", popped_}};
}

} // namespace pellamo
