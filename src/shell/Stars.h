#pragma once
// Stars: the row of difficulty stars shown when a puzzle is finished. The board shows as many as
// the puzzle earned; animated, they pop in one after another, each with the star sound `delay`
// seconds after it appears. Each star's pop-in is the open/close tween on its node (if any).

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shell/IDescribeState.h"

namespace pellamo {

class Stars : public platform::Component, public IDescribeState {
public:
    /// Scene data: the star elements in order, left to right.
    std::vector<platform::Ref<platform::Node>> stars;
    /// Scene data: the clip of each star (empty: the theme's "StarSound").
    std::string starSound;
    /// Scene data: seconds between two stars.
    float delay = 0.4f;
    /// Scene data: an effect switched on with the animated stars, off with HideStars; may be
    /// empty. Stars shown without animation (a finished puzzle reopened) leave it off.
    platform::Ref<platform::Node> fireworks;
    /// Scene data: places the stars for a showing of `starCount` before the first appears (so a
    /// row can stand centred for any count without moving while it fills); may be empty.
    std::function<void(int starCount)> arrangeStars;

    /// Hides every star at once (a running star sequence stops).
    void HideStars();
    /// Shows the first `starCount` stars and hides the rest, without animation or sound.
    void ShowStars(int starCount);
    /// Activates the row and starts the star sequence; answers `delay` × `starCount`, the time
    /// it takes.
    float ShowStarsAnimated(int starCount);
    /// Number of stars shown now.
    int ShownStarCount() const;

    /// Adds `stars` {`shown`, `total`} to the state dump.
    void DescribeState(nlohmann::ordered_json& node) const override;

protected:
    void Awake() override;

private:
    platform::Sequence StarSequence(int starCount);
    void PopIn(platform::Node& star);
    platform::SequenceHandle running_;
};

} // namespace pellamo
