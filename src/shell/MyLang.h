#pragma once
// MyLang: the game's texts by token, in the current language, from MyLocalization's table. The
// first use loads the table, chooses the language (the stored "Language" choice, else the
// device language, which is then stored) and installs the catalogue's text lookup, so puzzle and
// category names come from the same table. Main thread only.

#include <string>
#include <string_view>

#include "shell/LangCode.h"

namespace pellamo {

class MyLang {
public:
    /// Appended to the tokens of two-line headers ("Title1_Pellamo").
    static constexpr const char* AppPostfix = "_Pellamo";
    /// The persisted setting that holds the chosen language's name.
    static constexpr const char* kLanguageKey = "Language";

    /// Loads the table and chooses the language now (later calls do nothing); throws
    /// LocalizationError when the table is missing or broken. The game's start calls it.
    static void Init();

    /// The text of `token` in section "UI" in the current language; "#token#" when missing.
    static std::string Get(std::string_view token);
    /// The text of `token` in `section` in the current language; "#token#" when missing.
    static std::string Get(std::string_view token, std::string_view section);
    /// The text of `token` in `section` in `langCode`; "#token#" when missing.
    static std::string Get(std::string_view token, LangCode langCode, std::string_view section);

    /// The form of the counted token `token` in section "UI" that fits `count` in the current
    /// language (the table holds one per plural category, "Token#one", "Token#few", ...), with
    /// "{n}" replaced by the count.
    static std::string GetCounted(std::string_view token, long long count);
    /// The same in `langCode`.
    static std::string GetCounted(std::string_view token, long long count, LangCode langCode);
    /// `text` with every `placeholder` ("{0}", "{n}") replaced by `value`.
    static std::string Fill(std::string text, std::string_view placeholder, std::string_view value);

    /// The current language.
    static LangCode Language();
    /// The same as Language().
    static LangCode CurrentLanguage() { return Language(); }
    /// The current language's name, e.g. "de".
    static std::string CurrentLanguageStr();
    /// Makes `value` current (announced through OnLanguageChanged) and stores it under "Language".
    static void SetLanguage(LangCode value);

    /// The language named `name` without regard to case; an unknown name logs
    /// "StringToLangCode(), language not found: <name>" and gives `en`.
    static LangCode StringToLangCode(std::string_view name);
    /// The device's language as a LangCode (Ukrainian and Belarusian give `ru`; others not
    /// offered give `en`).
    static LangCode GetSystemLangCode();
    /// The LangCode for a device language by its English name ("Ukrainian" → `ru`).
    static LangCode LangCodeForDeviceLanguage(std::string_view languageName);
};

} // namespace pellamo
