// Fuzzes the preferences store's load (platform::Prefs reads "prefs.json" on first use). Any file
// gives a usable store: reads answer values or defaults, and what is set and saved reads back
// the same in the next run, beside whatever else the file held.

#include <cstddef>
#include <cstdint>

#include "platform/io/Prefs.h"
#include "support/FuzzSupport.h"

using fuzzsupport::Require;
using platform::Prefs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzsupport::FreshWorld();
    fuzzsupport::WriteScratchFile(Prefs::kFileName, fuzzsupport::Text(data, size));
    // Keys the game reads, plus ones a damaged file may hold under another type.
    for (const char* key : {"MusicOn", "MusicVolume", "SoundOn", "Lang", "PuzzlePiecesPerSide", "a", ""}) {
        (void)Prefs::GetInt(key, 7);
        (void)Prefs::GetFloat(key, 0.5f);
        (void)Prefs::GetString(key, "x");
        (void)Prefs::HasKey(key);
    }
    const bool hadLang = Prefs::HasKey("Lang");
    const std::string lang = Prefs::GetString("Lang", "en");
    Prefs::SetInt("RunDays", 3);
    Prefs::SetFloat("MusicVolume", 0.25f);
    Prefs::SetString("Name", "Pellamo");
    Prefs::DeleteKey("SoundOn");
    Require(Prefs::Save(), "the store does not save");

    fuzzsupport::Restart();
    Require(Prefs::GetInt("RunDays", -1) == 3, "a saved integer does not read back");
    Require(Prefs::GetFloat("MusicVolume", -1.0f) == 0.25f, "a saved float does not read back");
    Require(Prefs::GetString("Name", "") == "Pellamo", "a saved string does not read back");
    Require(!Prefs::HasKey("SoundOn"), "a deleted key came back");
    Require(Prefs::HasKey("Lang") == hadLang && Prefs::GetString("Lang", "en") == lang, "an untouched key changed");
    return 0;
}
