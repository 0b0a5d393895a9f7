/*
 * Reads and writes the player's settings through MyPP, handing it one optional per setting from a
 * shared per-process cache. Sizes, levels, table colours and volume are checked both ways: a
 * setter refuses or clamps a bad value before storing it, and a getter replaces a bad stored one
 * without writing the store. Where a setting has a change event, its setter stores first and
 * raises the event last. Two getters answer with constants, and the parental gate comes from the
 * remote settings.
 */
#include "catalogue/AppSettings.h"

#include <optional>
#include <string>

#include "catalogue/MyPP.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/ProcessLocal.h"
#include "services/MyRS.h"
#include "services/RemoteKeys.h"

namespace pellamo {
namespace {

constexpr int kDefaultPiecesPerSide = 6;
constexpr int kDefaultMusicVolumePercent = 50;

// One cache per setting: empty until its first read in this process.
struct SettingsCache {
    std::optional<int> piecesPerSide;
    std::optional<int> complexity;
    std::optional<bool> showHintImage;
    std::optional<bool> musicOn;
    std::optional<int> musicVolume;
    std::optional<bool> keepPuzzlesAssembled;
    std::optional<bool> balloonPopAfterPuzzle;
    std::optional<bool> isDebugTestDevice;
    std::optional<int> tableColor;
};

SettingsCache& Cache() {
    // Values and listeners are reset together, so an emptied cache does not start with subscribers
    // left from before.
    static platform::ProcessLocal<SettingsCache> cache([](SettingsCache& c) {
        c = SettingsCache{};
        AppSettings::OnComplexityChanged.Clear();
        AppSettings::OnShowHintImageChanged.Clear();
        AppSettings::OnTableColorChanged.Clear();
    });
    return *cache;
}

// The offered size a stored one stands for: itself, the nearest offered to a size the settings
// once took, or the default for a value no build ever stored.
int OfferedPiecesPerSide(int stored) {
    if (PuzzleSizes::IsOffered(stored)) return stored;
    const bool choice =
        stored >= AppSettings::kMinStoredPiecesPerSide && stored <= AppSettings::kMaxStoredPiecesPerSide;
    // Among sizes not offered, 2 to 64 goes to the nearest offered one, while 0 or 65 becomes 6.
    const int used = choice ? PuzzleSizes::Nearest(stored) : kDefaultPiecesPerSide;
    platform::Log::Warning("AppSettings: stored pieces per side " + std::to_string(stored) + " is not offered; using " +
                           std::to_string(used));
    return used;
}

// The bounds are two named levels, so a level added above puzzle_5x5 is refused and read as the
// default until the upper bound moves too.
bool ValidComplexity(int v) {
    return v >= static_cast<int>(PuzzleComplexities::puzzle_3x3) &&
           v <= static_cast<int>(PuzzleComplexities::puzzle_5x5);
}

} // namespace

int AppSettings::PuzzlePiecesPerSide() {
    auto& cache = Cache().piecesPerSide;
    const int v = MyPP::GetIntValue("PuzzlePiecesPerSide", cache, kDefaultPiecesPerSide);
    if (PuzzleSizes::IsOffered(v)) return v;
    cache = OfferedPiecesPerSide(v); // logged once; the store keeps the value until a choice is made
    return *cache;
}

void AppSettings::SetPuzzlePiecesPerSide(int v) {
    if (!PuzzleSizes::IsOffered(v)) {
        platform::Log::Warning("AppSettings: pieces per side not offered: " + std::to_string(v) + "; ignored");
        return;
    }
    auto& cache = Cache().piecesPerSide;
    // An empty cache never counts as equal, so a write before the first read stores and raises the
    // event even if the store already holds this size.
    if (cache && *cache == v) return;
    MyPP::SetIntValue("PuzzlePiecesPerSide", cache, v);
    OnComplexityChanged.Invoke();
}

PuzzleComplexities AppSettings::PuzzleComplexity() {
    const int v = MyPP::GetIntValue("PuzzleComplexity", Cache().complexity, 0);
    // An unknown number is replaced only in the result; unlike the piece count, the cache is not
    // corrected and nothing is logged.
    return ValidComplexity(v) ? static_cast<PuzzleComplexities>(v) : PuzzleComplexities::puzzle_3x3;
}

void AppSettings::SetPuzzleComplexity(PuzzleComplexities v) {
    const int value = static_cast<int>(v);
    if (!ValidComplexity(value)) {
        platform::Log::Warning("AppSettings: unknown complexity: " + std::to_string(value));
        return;
    }
    // Compares with the level readers get, not the raw stored number, so the event is raised only
    // when that level changes.
    if (PuzzleComplexity() == v) return;
    MyPP::SetIntValue("PuzzleComplexity", Cache().complexity, value);
    OnComplexityChanged.Invoke();
}

bool AppSettings::ShowHintImage() {
    return MyPP::GetBoolValue("ShowHintImage", Cache().showHintImage, true);
}

void AppSettings::SetShowHintImage(bool v) {
    auto& cache = Cache().showHintImage;
    if (cache && *cache == v) return;
    MyPP::SetBoolValue("ShowHintImage", cache, v);
    OnShowHintImageChanged.Invoke();
}

int AppSettings::TableColor() {
    auto& cache = Cache().tableColor;
    const int v = MyPP::GetIntValue("TableColor", cache, 0);
    if (v >= 0 && v < kTableColorCount) return v;
    platform::Log::Warning("AppSettings: stored TableColor " + std::to_string(v) + " is not offered; using 0");
    // Only the cache is corrected, so later reads pass the check above and the warning is not
    // repeated.
    cache = 0;
    return 0;
}

void AppSettings::SetTableColor(int v) {
    if (v < 0 || v >= kTableColorCount) {
        platform::Log::Warning("AppSettings.SetTableColor: " + std::to_string(v) + " is not offered; ignored");
        return;
    }
    // Going through the getter applies the default first, so choosing 0 when nothing is stored yet
    // raises no event.
    if (TableColor() == v) return;
    MyPP::SetIntValue("TableColor", Cache().tableColor, v);
    OnTableColorChanged.Invoke();
}

bool AppSettings::MusicOn() {
    return MyPP::GetBoolValue("MusicOn", Cache().musicOn, true);
}

void AppSettings::SetMusicOn(bool v) {
    MyPP::SetBoolValue("MusicOn", Cache().musicOn, v);
}

float AppSettings::MusicVolume() {
    int percent = MyPP::GetIntValue("MusicVolume", Cache().musicVolume, kDefaultMusicVolumePercent);
    if (percent < 0 || percent > 100) {
        // A stored value out of range is damage, not a loud or muted choice: use the default.
        platform::Log::Warning("AppSettings: \"MusicVolume\" " + std::to_string(percent) +
                               " is not a percentage; using " + std::to_string(kDefaultMusicVolumePercent));
        percent = kDefaultMusicVolumePercent;
        Cache().musicVolume = percent;
    }
    return static_cast<float>(percent) / 100.0f;
}

void AppSettings::SetMusicVolume(float f) {
    // Rounding comes before the clamp: 0.125 gives 12.5 and stores 12, 0.375 gives 37.5 and stores
    // 38, 1.7 gives 170 and stores 100. The clamp keeps the written value within what MusicVolume
    // accepts.
    const int percent = platform::Clamp(platform::RoundToEven(static_cast<double>(f) * 100.0), 0, 100);
    MyPP::SetIntValue("MusicVolume", Cache().musicVolume, percent);
}

bool AppSettings::KeepPuzzlesAssembled() {
    return false;
}

void AppSettings::SetKeepPuzzlesAssembled(bool v) {
    MyPP::SetBoolValue("KeepPuzzlesAssembled", Cache().keepPuzzlesAssembled, v);
}

bool AppSettings::BalloonPopAfterPuzzle() {
    return true;
}

void AppSettings::SetBalloonPopAfterPuzzle(bool v) {
    MyPP::SetBoolValue("BalloonPopAfterPuzzle", Cache().balloonPopAfterPuzzle, v);
}

bool AppSettings::IsDebugTestDevice() {
    return MyPP::GetBoolValue("IsDebugTestDevice", Cache().isDebugTestDevice, false);
}

void AppSettings::SetIsDebugTestDevice(bool v) {
    MyPP::SetBoolValue("IsDebugTestDevice", Cache().isDebugTestDevice, v);
}

bool AppSettings::UseParentalGate() {
    // No copy is kept in the cache here, so each call asks the remote settings again.
    return MyRS::GetBool(RemoteKeys::kParentalGatePurchase, RemoteKeys::kParentalGatePurchaseDefault);
}

} // namespace pellamo
