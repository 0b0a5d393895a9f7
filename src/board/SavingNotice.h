#pragma once
// SavingNotice: tells the player in words when the board's saves stop reaching the disk (a full
// or read-only data folder) and again when they reach it once more. A failing save is retried
// every autosave tick, so the toast says it once per change of state, never per attempt.
// Main thread only.

namespace pellamo {

class SavingNotice {
public:
    /// Log texts tests match.
    static constexpr const char* kFailedLog = "Saving: the board could not be saved; tried again at the next save";
    static constexpr const char* kRecoveredLog = "Saving: the board is saved again";

    /// Takes the outcome of one save of the board: the first failure after a success shows the
    /// "Save_Failed" toast, the first success after a failure the "Save_Works_Again" toast.
    static void Report(bool written);
    /// True while the last reported save failed.
    static bool IsFailing();
};

} // namespace pellamo
