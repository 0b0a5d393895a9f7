#pragma once
// MyLocalization: the game's one localisation table, loaded from the resource
// "LocalizationData_Pellamo" the first time anything asks for it, and the current language.
// The table is section → language → token → text; a lookup that misses logs once per token and
// answers the token framed by "#" (never another language's text). Changing the language
// announces itself through OnLanguageChanged so every localised label re-applies its text.
// A missing or broken table throws LocalizationError: that is a build error of the game's data,
// and the game's start reports it and exits. Main thread only.

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Event.h"
#include "shell/LangCode.h"

namespace pellamo {

/// Why the localisation table could not be loaded (missing resource or a broken invariant).
class LocalizationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MyLocalization {
public:
    /// The table resource the game loads.
    static constexpr const char* kTableResource = "LocalizationData_Pellamo";
    /// Export address of one sheet of the source spreadsheet ({0} table id, {1} sheet id); only
    /// the authoring side uses it.
    static constexpr const char* UrlPattern = "https://docs.google.com/spreadsheets/d/{0}/export?format=csv&gid={1}";

    using TokenMap = std::map<std::string, std::string, std::less<>>;
    using LanguageMap = std::map<LangCode, TokenMap>;
    using Dict = std::map<std::string, LanguageMap, std::less<>>;

    /// The store, loading the shipped table on first use; throws LocalizationError when it cannot.
    static MyLocalization& Instance();

    /// The text of `token` in `section` and `langCode`; "#token#" (logged once per token) when the
    /// section, language or token is missing.
    std::string GetLocalizedString(std::string_view token, LangCode langCode, std::string_view section);
    /// The current language (`en` until one is chosen).
    LangCode Language() const { return langCode_; }
    /// Makes `value` current and announces it through OnLanguageChanged; an equal value does nothing.
    void SetLanguage(LangCode value);
    /// Raised after every change of the current language; subscribers keep the Subscription.
    platform::Event<>& OnLanguageChanged() { return onLanguageChanged_; }

    /// Replaces the store with the table resource at `locDataResPath`; throws LocalizationError
    /// naming the resource when it is missing or unreadable, or the broken invariant.
    void LoadLocalizationDictionaries(const std::string& locDataResPath);
    /// Replaces the store with `table` (the resource's JSON); throws LocalizationError on a
    /// repeated section, language or token, or on a malformed record.
    void LoadTable(const nlohmann::ordered_json& table);
    /// Empties the store.
    void ClearLocalization();
    /// The whole store, for checks over every section.
    const Dict& localizationDict() const { return localizationDict_; }

private:
    MyLocalization();
    void LoadSheet(const nlohmann::ordered_json& sheet);

    Dict localizationDict_;
    LangCode langCode_ = LangCode::en;
    platform::Event<> onLanguageChanged_;
    platform::Subscription emptyHandler_; ///< keeps the event from ever being empty
    std::set<std::string, std::less<>> reportedMisses_;
};

} // namespace pellamo
