#pragma once
// BalloonGenerator: a full-screen panel that lets balloons rise from its bottom edge. Enabling
// the panel starts a run on the next frame: the start sound, then a balloon every
// 1 ÷ (generationSpeed × width ÷ 1000) seconds for `generationTime` seconds (or until
// StopBalloons()), then `disablePanelTime` seconds later `onFinishBalloons` runs and the panel
// switches itself off. Switching the panel off removes every balloon still alive.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/ui/Sprite.h"

namespace pellamo {

class Balloon;

class BalloonGenerator : public platform::Component {
public:
    /// Builds one balloon node under `parent` and answers its balloon (scene data).
    using BalloonTemplate = std::function<Balloon&(platform::Node& parent, const platform::Sprite& picture)>;

    /// Scene data: the clip played when a run starts, at `soundVolume`.
    std::string sound;
    float soundVolume = 0.7f;
    /// Seconds during which new balloons are emitted.
    float generationTime = 20.0f;
    /// Seconds the panel stays after the emission stopped.
    float disablePanelTime = 2.0f;
    /// Balloons per second per 1000 units of panel width.
    float generationSpeed = 4.0f;
    /// Slowest and fastest rising speed, units per second.
    platform::Vector2 balloonSpeed{50.0f, 100.0f};
    /// Scene data: makes each balloon.
    BalloonTemplate balloonTemplate;
    /// The balloon pictures, loaded from "Balloons/" on the first frame when none were given.
    std::vector<platform::Sprite> sprites;
    /// Scene data: run when the panel switches itself off.
    std::vector<std::function<void()>> onFinishBalloons;
    /// Set when the panel is enabled; the next frame clears it and starts the run.
    bool generate = false;

    /// No further balloons; the panel switches off `disablePanelTime` later.
    void StopBalloons() { stop_ = true; }
    /// Seconds between two balloons for a panel `width` units wide.
    float EmitInterval(float width) const;
    /// Number of balloons made in the current (or last) run.
    int BalloonsMade() const { return made_; }

    /// Log line when "Balloons/" holds no picture.
    static constexpr const char* kNoSpritesLog = "* Error: BalloonGenerator sprites not found";

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    platform::Sequence Emission();
    void CreateBalloon();
    platform::Rect rect_;
    bool stop_ = false;
    int made_ = 0;
};

} // namespace pellamo
