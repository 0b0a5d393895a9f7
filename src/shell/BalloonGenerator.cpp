/*
 * Runs a timed stream of balloons on a panel. OnEnable only raises generate; Update lowers it,
 * measures the panel and starts Emission, which calls CreateBalloon once per interval.
 * StopBalloons sets stop_, which the loop tests before each balloon, so a stop is noticed when the
 * current wait ends. Emission finishes with its callbacks and then switches the node off, and
 * OnDisable clears the children.
 */
#include "shell/BalloonGenerator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/io/Resources.h"
#include "shell/Balloon.h"
#include "shell/MySounds.h"

namespace pellamo {

void BalloonGenerator::Start() {
    rect_ = node().rect();
    if (sprites.empty())
        for (const std::string& file : platform::Resources::List("Balloons"))
            // Kept pixels let a tap on the clear corners or the string pass through.
            if (file.ends_with(".png"))
                sprites.push_back(platform::Sprite::Load("Balloons/" + file, {.keepPixels = true}));
    if (sprites.empty()) platform::Log::Error(kNoSpritesLog);
}

void BalloonGenerator::OnEnable() {
    generate = true;
}

void BalloonGenerator::Update() {
    if (!generate) return;
    // Lowered before the run starts, so each enabling leads to one run and not one per frame.
    generate = false;
    rect_ = node().rect(); // the screen may have turned since the first frame
    MySounds::PlayClip(sound, "", soundVolume);
    StartSequence(Emission());
}

void BalloonGenerator::OnDisable() {
    // The children are collected first, so that destroying them cannot disturb the indexes being
    // walked.
    std::vector<platform::Node*> balloons;
    balloons.reserve(static_cast<std::size_t>(node().childCount()));
    for (int i = 0; i < node().childCount(); ++i) balloons.push_back(node().GetChild(i));
    for (platform::Node* balloon : balloons) platform::Node::Destroy(balloon);
}

float BalloonGenerator::EmitInterval(float width) const {
    // With generationSpeed 4 and a width of 1500 this is 1 / 6, about 0.17 seconds. The floor of
    // 0.001 prevents a division by zero for an empty panel and limits the wait to 1000 seconds.
    return 1.0f / std::max(1e-3f, generationSpeed * width / 1000.0f);
}

platform::Sequence BalloonGenerator::Emission() {
    // Cleared for each run, so a stop from an earlier run does not end this one.
    stop_ = false;
    made_ = 0;
    double t = 0.0;
    while (t < generationTime && !stop_) {
        CreateBalloon();
        const float w = EmitInterval(rect_.width);
        co_await platform::Seconds(w);
        // Adds the planned wait, not measured time, so uneven frames do not change the count: 20
        // seconds at 0.25 give 80 passes.
        t += w;
    }
    co_await platform::Seconds(disablePanelTime);
    for (const auto& action : onFinishBalloons)
        if (action) action();
    node().SetActive(false);
}

void BalloonGenerator::CreateBalloon() {
    if (!balloonTemplate || sprites.empty()) return;
    const platform::Sprite& picture =
        sprites[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(sprites.size())))];
    Balloon& balloon = balloonTemplate(node(), picture);
    ++made_;
    const float x = platform::Random::Range(-rect_.width * 0.5f, rect_.width * 0.5f);
    // Positions are relative to the panel's centre; the balloon starts on its bottom edge.
    balloon.node().SetAnchoredPosition({x, -rect_.height * 0.5f});
    // A linear blend of the two limits: with 50 and 100, a draw of 0.5 gives 75.
    balloon.speed = balloonSpeed.x + (balloonSpeed.y - balloonSpeed.x) * platform::Random::Range(0.0f, 1.0f);
    balloon.destroyY = rect_.height * 0.5f;
}

} // namespace pellamo
