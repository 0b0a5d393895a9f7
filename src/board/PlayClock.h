#pragma once
// PlayClock: decides how much of a frame's time is play. Time counts while the app is in the
// foreground and the player touched the board within the last minute; a frame gap of a second or
// more (the app was stopped without a pause message) counts nothing. A pure value, fed the clock.

namespace pellamo {

class PlayClock {
public:
    /// Without a touch for this long, the clock stands still until the next one.
    static constexpr double kIdleSeconds = 60.0;
    /// A frame longer than this is not play (the app was away).
    static constexpr double kLongestFrame = 1.0;

    /// The player touched the screen at `now` (seconds); also starts the idle minute afresh.
    void Touched(double now) { lastTouch_ = now; }
    /// The app went to the background (true) or came back (false).
    void SetPaused(bool paused) { paused_ = paused; }
    /// True while the app is in the background.
    bool Paused() const { return paused_; }
    /// True when the idle minute has run out at `now`.
    bool Idle(double now) const { return now - lastTouch_ >= kIdleSeconds; }
    /// The play time in the frame of `delta` seconds that ended at `now`.
    double Count(double now, double delta) const;

private:
    double lastTouch_ = 0.0;
    bool paused_ = false;
};

} // namespace pellamo
