#pragma once
// DaysFromInstall: counts the distinct local days on which the game ran ("RDCNT"), remembering
// the last counted day ("LASTD"). The ad schedule and the rating prompt count with it.

#include "platform/core/Component.h"

namespace pellamo {

/// Placed in the first scene: its first frame brings the run-day count up to date.
class DaysFromInstall : public platform::Component {
public:
    /// Whole days from 2016-01-01 00:00 to the wall clock's local date and time now.
    static int GetToday();
    /// Loads the counters on first use; when today is later than the last counted day, counts it
    /// and stores both counters. A clock moved backwards counts nothing.
    static void UpdateRunDayCount();
    /// UpdateRunDayCount, then the run-day count (at least 1).
    static int GetRunDayCount();

protected:
    /// Counts today on the component's first frame.
    void Start() override { UpdateRunDayCount(); }
};

} // namespace pellamo
