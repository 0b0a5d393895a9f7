/*
 * Describes the device from SDL, uname and a system file, and answers later queries from memory.
 * Get prefers an override, then the cached reading, and reads the system only when it has neither.
 * SafeArea builds on Get, so an override affects it too. The first reading is kept, so the state
 * of SDL's video subsystem at that moment decides the cached dpi.
 */
#include "platform/sdk/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <array>
#include <fstream>
#include <utility>

#include "platform/core/ProcessLocal.h"
#include "platform/core/Screen.h"

namespace platform {
namespace {

struct DeviceState {
    std::optional<DeviceDescription> cached;
    std::optional<DeviceDescription> overridden;
};

DeviceState& State() {
    static ProcessLocal<DeviceState> state;
    return *state;
}

std::string OperatingSystemText() {
    std::string text = SDL_GetPlatform();
    utsname name{};
    if (uname(&name) == 0) text += std::string(" ") + name.release;
    return text;
}

std::string DeviceModel() {
    // Linux exposes the machine's product name here; where the file is missing, unreadable or
    // starts with an empty line, the generic name is used.
    std::ifstream file("/sys/class/dmi/id/product_name");
    std::string model;
    if (file && std::getline(file, model) && !model.empty()) return model;
    return "Desktop";
}

std::string PreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code = "en";
    // SDL lists locales by preference, so the first is the best. Its text is copied into `code`
    // before the list is freed.
    if (locales && locales[0].language) code = locales[0].language;
    SDL_free(locales);
    return code;
}

float DisplayDpi() {
    float ddpi = 0.0f;
    // SDL can report a display's dpi only once video is initialised, so that is tested first; 0
    // stands for unknown.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0) return 0.0f;
    return ddpi;
}

} // namespace

DeviceDescription DeviceInfo::ReadFromSystem() {
    DeviceDescription d;
    d.systemMemoryMb = SDL_GetSystemRAM();
    d.operatingSystem = OperatingSystemText();
    d.deviceModel = DeviceModel();
    d.languageCode = PreferredLanguage();
    d.languageName = LanguageName(d.languageCode);
    d.dpi = DisplayDpi();
    return d;
}

const DeviceDescription& DeviceInfo::Get() {
    auto& s = State();
    // An override leaves the cache alone, so clearing it brings back the earlier reading. The
    // returned reference points into the shared state: copy the value if it must survive an
    // Override call.
    if (s.overridden) return *s.overridden;
    if (!s.cached) s.cached = ReadFromSystem();
    return *s.cached;
}

Rect DeviceInfo::SafeArea() {
    const auto& d = Get();
    if (d.safeArea) return *d.safeArea;
    // Screen size is read at each call rather than cached, so this fallback follows a resize.
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

std::string DeviceInfo::LanguageName(const std::string& code) {
    static constexpr std::array<std::pair<const char*, const char*>, 24> kNames{{
        {"en", "English"},   {"ru", "Russian"}, {"uk", "Ukrainian"},  {"be", "Belarusian"}, {"de", "German"},
        {"fr", "French"},    {"es", "Spanish"}, {"pt", "Portuguese"}, {"ko", "Korean"},     {"it", "Italian"},
        {"nl", "Dutch"},     {"pl", "Polish"},  {"tr", "Turkish"},    {"ja", "Japanese"},   {"zh", "Chinese"},
        {"ar", "Arabic"},    {"cs", "Czech"},   {"sv", "Swedish"},    {"fi", "Finnish"},    {"da", "Danish"},
        {"no", "Norwegian"}, {"el", "Greek"},   {"hu", "Hungarian"},  {"ro", "Romanian"},
    }};
    // Compares the whole text, case included: "pt" gives "Portuguese", while "PT" or "pt-BR" gives
    // "Unknown".
    for (const auto& [c, name] : kNames)
        if (code == c) return name;
    return "Unknown";
}

void DeviceInfo::Override(std::optional<DeviceDescription> description) {
    State().overridden = std::move(description);
}

} // namespace platform
