#pragma once
// TweenEase: the easing curves an OpenCloseTween may follow, as a map from progress 0..1 to
// eased progress (0 at the start, 1 at the end; the Back and Elastic curves pass beyond 1).

namespace platform {

enum class TweenEase { Linear, EaseIn, EaseOut, EaseInOut, BackOut, BackIn, ElasticOut };

/// The eased progress of `ease` at `p`; `p` is clamped to 0..1 first, so 0 and 1 map exactly to
/// 0 and 1.
float EaseProgress(TweenEase ease, float p);

} // namespace platform
