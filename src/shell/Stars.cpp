/*
 * Switches a row of stars on up to a count, either at once or one by one from a sequence. That
 * sequence's handle, running_, is shared state: hiding, showing and animating each stop it first,
 * so an earlier run cannot go on changing stars after a new request.
 */
#include "shell/Stars.h"

#include "platform/core/Node.h"
#include "platform/ui/OpenCloseTween.h"
#include "shell/MySounds.h"

namespace pellamo {

void Stars::Awake() {
    HideStars();
}

void Stars::HideStars() {
    StopSequence(running_);
    for (auto& star : stars)
        if (star) star->SetActive(false);
    if (fireworks) fireworks->SetActive(false);
}

void Stars::ShowStars(int starCount) {
    StopSequence(running_);
    if (arrangeStars) arrangeStars(starCount);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) continue;
        stars[i]->SetActive(static_cast<int>(i) < starCount);
        // Puts the tween in its open state, since a pop-in cut short may have left the star
        // part-way.
        if (auto* tween = stars[i]->GetComponent<platform::OpenCloseTween>()) tween->SetState(true);
    }
}

float Stars::ShowStarsAnimated(int starCount) {
    node().SetActive(true);
    StopSequence(running_);
    if (arrangeStars) arrangeStars(starCount);
    running_ = StartSequence(StarSequence(starCount));
    if (fireworks) {
        fireworks->SetActive(false); // a second showing starts them over
        fireworks->SetActive(true);
    }
    return delay * static_cast<float>(starCount);
}

void Stars::PopIn(platform::Node& star) {
    star.SetActive(true);
    if (auto* tween = star.GetComponent<platform::OpenCloseTween>()) {
        // Closing first makes the transition an opening even when the star was left open by an
        // earlier showing.
        tween->SetState(false);
        tween->RunTransition();
    }
}

platform::Sequence Stars::StarSequence(int starCount) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        platform::Ref<platform::Node> star = stars[i];
        if (!star) continue;
        if (static_cast<int>(i) >= starCount) {
            star->SetActive(false);
            continue;
        }
        PopIn(*star);
        // With delay 0.4 and three stars, they appear at 0, 0.4 and 0.8 s and their sounds fall at
        // 0.4, 0.8 and 1.2 s; the last is the total ShowStarsAnimated returns.
        co_await platform::Seconds(delay);
        // The sound lands as the star's bounce settles, not when it first appears.
        MySounds::PlayClip(starSound, "StarSound", 1.0f);
    }
}

int Stars::ShownStarCount() const {
    // A star's activeSelf stays true under a hidden row, so the row itself is checked first.
    if (!node().activeInHierarchy()) return 0;
    int shown = 0;
    for (const auto& star : stars) shown += star && star->activeSelf();
    return shown;
}

void Stars::DescribeState(nlohmann::ordered_json& node) const {
    node["stars"] = {{"shown", ShownStarCount()}, {"total", static_cast<int>(stars.size())}};
}

} // namespace pellamo
