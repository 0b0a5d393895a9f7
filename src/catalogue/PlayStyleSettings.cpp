/*
 * Keeps the settings in Prefs and holds no copy here, so each getter asks the store again and each
 * write is followed by a flush.
 */
#include "catalogue/PlayStyleSettings.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/io/Prefs.h"

namespace pellamo {

bool PlayStyleSettings::RotatePieces() {
    return platform::Prefs::GetInt(kRotateKey, 0) != 0;
}

void PlayStyleSettings::SetRotatePieces(bool on) {
    // A missing key also reads as off, so HasKey lets a first choice of off be written while a
    // repeated choice skips the flush.
    if (RotatePieces() == on && platform::Prefs::HasKey(kRotateKey)) return;
    platform::Prefs::SetInt(kRotateKey, on ? 1 : 0);
    platform::Prefs::Save();
}

CutStyle PlayStyleSettings::Cut() {
    const std::string name = platform::Prefs::GetString(kCutKey, "classic");
    if (const auto style = CutStyleFromName(name)) return *style;
    platform::Log::Warning("PlayStyleSettings: unknown CutStyle \"" + name + "\", the classic cut is used");
    return CutStyle::Classic;
}

void PlayStyleSettings::SetCut(CutStyle style) {
    platform::Prefs::SetString(kCutKey, std::string(CutStyleName(style)));
    platform::Prefs::Save();
}

} // namespace pellamo
