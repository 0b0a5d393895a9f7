#pragma once
// AppSettings: the process-wide user settings. Each read goes through MyPP with its own cache;
// writes store at once and raise the change events where a value changed. Main thread only.

#include "catalogue/PuzzleComplexities.h"
#include "catalogue/PuzzleSizes.h"
#include "platform/core/Event.h"

namespace pellamo {

class AppSettings {
public:
    /// Stored sizes in this range are a player's choice (earlier builds let the settings take
    /// them) and read as the nearest offered size; values outside it are damage.
    static constexpr int kMinStoredPiecesPerSide = 2;
    static constexpr int kMaxStoredPiecesPerSide = 64;

    /// Raised by PuzzlePiecesPerSide and PuzzleComplexity writes that change the value.
    static inline platform::Event<> OnComplexityChanged;
    /// Raised by ShowHintImage writes that change the value.
    static inline platform::Event<> OnShowHintImageChanged;
    /// Raised by TableColor writes that change the value.
    static inline platform::Event<> OnTableColorChanged;

    /// Number of table colours the play scene offers (TableColors lists them).
    static constexpr int kTableColorCount = 6;

    /// Pieces along each side of the square puzzle ("PuzzlePiecesPerSide", default 6), always
    /// one of PuzzleSizes::kOffered, so every board played can be saved and resumed: a stored size
    /// in [kMinStoredPiecesPerSide, kMaxStoredPiecesPerSide] that is not offered reads as the
    /// nearest offered size, anything else as the default, each with one log line.
    static int PuzzlePiecesPerSide();
    /// Stores `v` unless the cache already holds it, then raises OnComplexityChanged; a size
    /// that is not offered is logged and ignored.
    static void SetPuzzlePiecesPerSide(int v);

    /// The complexity level ("PuzzleComplexity", default puzzle_3x3); unknown stored values read
    /// as the default.
    static PuzzleComplexities PuzzleComplexity();
    /// Stores `v` when it differs from the current value and raises OnComplexityChanged.
    static void SetPuzzleComplexity(PuzzleComplexities v);

    /// Whether the faint hint image shows under the pieces ("ShowHintImage", default true).
    static bool ShowHintImage();
    /// Stores `v` when the cache is empty or differs, then raises OnShowHintImageChanged.
    static void SetShowHintImage(bool v);

    /// The play scene's table colour, an index below kTableColorCount ("TableColor", default 0);
    /// a stored value out of range reads as the default, with a log line.
    static int TableColor();
    /// Stores `v` when it differs, then raises OnTableColorChanged; a value out of range is
    /// logged and ignored.
    static void SetTableColor(int v);

    /// Whether music plays ("MusicOn", default true).
    static bool MusicOn();
    /// Stores `v`; no event.
    static void SetMusicOn(bool v);

    /// Music volume 0..1, stored as a whole percentage ("MusicVolume", default 50).
    static float MusicVolume();
    /// Stores `f` × 100 rounded to nearest, ties to even, clamped to 0..100; no event.
    static void SetMusicVolume(float f);

    /// Always false in this game, whatever is stored.
    static bool KeepPuzzlesAssembled();
    /// Stores `v` ("KeepPuzzlesAssembled") although reads stay false; no event.
    static void SetKeepPuzzlesAssembled(bool v);

    /// Always true in this game, whatever is stored.
    static bool BalloonPopAfterPuzzle();
    /// Stores `v` ("BalloonPopAfterPuzzle") although reads stay true; no event.
    static void SetBalloonPopAfterPuzzle(bool v);

    /// Whether this device reports itself as a test device ("IsDebugTestDevice", default false).
    static bool IsDebugTestDevice();
    /// Stores `v`; no event.
    static void SetIsDebugTestDevice(bool v);

    /// Whether outside links first pass the parental gate: the remote "ParentalGatePurchase",
    /// true until the remote settings have loaded or when the service does not set it.
    static bool UseParentalGate();

    /// Unfinished puzzles are saved and restored.
    static constexpr bool IsPuzzleLoadSaveSupported() { return true; }
    /// The hint image hides once the puzzle changes.
    static constexpr bool HideImageHintIfPuzzleChanged() { return true; }
    /// A piece snaps home only on the outer ring or next to a piece already home.
    static constexpr bool PuzzlePartRequireConnection() { return true; }
};

} // namespace pellamo
