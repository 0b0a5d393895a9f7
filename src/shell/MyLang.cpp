/*
 * Serves texts by token and switches the language, while MyLocalization holds the table and the
 * current language. Lookups and language changes go through Store, which runs Init first, so the
 * first use sets everything up. The shorter Get overloads fill in section and language and end in
 * the three-argument one, which reads the table.
 */
#include "shell/MyLang.h"

#include <array>
#include <utility>

#include "catalogue/CatalogueTexts.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/Prefs.h"
#include "platform/sdk/DeviceInfo.h"
#include "shell/MyLocalization.h"
#include "shell/PluralRules.h"

namespace pellamo {
namespace {

bool& Initialised() {
    static platform::ProcessLocal<bool> initialised;
    return *initialised;
}

void ChooseLanguage() {
    if (platform::Prefs::HasKey(MyLang::kLanguageKey)) {
        // A stored choice wins; an unreadable one gives English without being written back.
        MyLocalization::Instance().SetLanguage(
            MyLang::StringToLangCode(platform::Prefs::GetString(MyLang::kLanguageKey, "en")));
        return;
    }
    // The device language goes through MyLang::SetLanguage, which also writes it, so later runs
    // take the stored branch even if the device language has changed.
    MyLang::SetLanguage(MyLang::GetSystemLangCode());
}

void InstallCatalogueLookup() {
    CatalogueTexts::SetLookup([](const std::string& token, const std::string& section, bool english) {
        return english ? MyLang::Get(token, LangCode::en, section) : MyLang::Get(token, section);
    });
}

MyLocalization& Store() {
    MyLang::Init();
    return MyLocalization::Instance();
}

} // namespace

void MyLang::Init() {
    if (Initialised()) return;
    MyLocalization::Instance(); // throws before anything is marked done
    // Set before ChooseLanguage, because that can call MyLang::SetLanguage, which re-enters Init
    // through Store and would recurse without end while the flag is false. If Instance throws, the
    // flag stays false and the next call tries again.
    Initialised() = true;
    ChooseLanguage();
    InstallCatalogueLookup();
}

std::string MyLang::Get(std::string_view token) {
    return Get(token, "UI");
}

std::string MyLang::Get(std::string_view token, std::string_view section) {
    return Get(token, Language(), section);
}

std::string MyLang::Get(std::string_view token, LangCode langCode, std::string_view section) {
    return Store().GetLocalizedString(token, langCode, section);
}

std::string MyLang::GetCounted(std::string_view token, long long count) {
    return GetCounted(token, count, Language());
}

std::string MyLang::GetCounted(std::string_view token, long long count, LangCode langCode) {
    const std::string form = std::string(token) + "#" + std::string(PluralRules::CategoryFor(langCode, count));
    std::string text = Get(form, langCode, "UI");
    return Fill(std::move(text), "{n}", std::to_string(count));
}

std::string MyLang::Fill(std::string text, std::string_view placeholder, std::string_view value) {
    // An empty placeholder matches at every position, so the loop below would never end.
    if (placeholder.empty()) return text;
    // The search resumes after the inserted value, so a value that contains the placeholder is not
    // filled again. Filling "{n} of {n}" with "12" replaces at 0, resumes at 2, finds the next at
    // 6 and gives "12 of 12".
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

LangCode MyLang::Language() {
    return Store().Language();
}

std::string MyLang::CurrentLanguageStr() {
    return LangCodeName(Language());
}

void MyLang::SetLanguage(LangCode value) {
    Store().SetLanguage(value);
    platform::Prefs::SetString(kLanguageKey, LangCodeName(value));
    platform::Prefs::Save();
}

LangCode MyLang::StringToLangCode(std::string_view name) {
    if (auto code = ParseLangCode(name)) return *code;
    platform::Log::Error("StringToLangCode(), language not found: " + std::string(name));
    return LangCode::en;
}

LangCode MyLang::GetSystemLangCode() {
    return LangCodeForDeviceLanguage(platform::DeviceInfo::Get().languageName);
}

LangCode MyLang::LangCodeForDeviceLanguage(std::string_view languageName) {
    static constexpr std::array<std::pair<std::string_view, LangCode>, 8> kLanguages{{
        {"Russian", LangCode::ru},
        {"Ukrainian", LangCode::ru},
        {"Belarusian", LangCode::ru},
        {"German", LangCode::de},
        {"French", LangCode::fr},
        {"Spanish", LangCode::es},
        {"Portuguese", LangCode::pt},
        {"Korean", LangCode::ko},
    }};
    // The match is exact and case-sensitive: "russian" falls through to English.
    for (const auto& [name, code] : kLanguages)
        if (name == languageName) return code;
    return LangCode::en;
}

} // namespace pellamo
