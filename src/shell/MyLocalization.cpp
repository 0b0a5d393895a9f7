/*
 * Turns a JSON table into nested maps and answers text lookups from them. Instance builds the
 * per-process object on first use; LoadLocalizationDictionaries reads the resource and passes its
 * JSON to LoadTable, which fills the maps sheet by sheet. The Member helpers check each record's
 * shape and throw LocalizationError naming the field. A load either completes or leaves the maps
 * empty. Lookups take their language as an argument and do not consult the current one.
 */
#include "shell/MyLocalization.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Time.h"
#include "platform/io/Resources.h"
#include "shell/MyLang.h"

namespace pellamo {
namespace {

std::unique_ptr<MyLocalization>& Store() {
    static platform::ProcessLocal<std::unique_ptr<MyLocalization>> store;
    return *store;
}

// Returns a reference into `record`, not a copy, so the record must outlive the result.
const nlohmann::ordered_json& Member(const nlohmann::ordered_json& record, const char* name, const char* what) {
    if (!record.is_object() || !record.contains(name))
        throw LocalizationError(std::string("Localization table: a ") + what + " has no \"" + name + "\"");
    return record.at(name);
}

std::string StringMember(const nlohmann::ordered_json& record, const char* name, const char* what) {
    const auto& value = Member(record, name, what);
    if (!value.is_string())
        throw LocalizationError(std::string("Localization table: \"") + name + "\" of a " + what + " is not a string");
    return value.get<std::string>();
}

const nlohmann::ordered_json& ListMember(const nlohmann::ordered_json& record, const char* name, const char* what) {
    const auto& value = Member(record, name, what);
    if (!value.is_array())
        throw LocalizationError(std::string("Localization table: \"") + name + "\" of a " + what + " is not a list");
    return value;
}

} // namespace

// The event is declared before the subscription, so it is constructed first and destroyed last;
// swapping the two fields would subscribe to an unconstructed event.
MyLocalization::MyLocalization() : emptyHandler_(onLanguageChanged_.Subscribe([] {})) {}

MyLocalization& MyLocalization::Instance() {
    auto& store = Store();
    if (!store) {
        // The constructor is private, so std::make_unique cannot be used. If the load throws,
        // `fresh` frees the object and the next call tries again.
        std::unique_ptr<MyLocalization> fresh(new MyLocalization());
        fresh->LoadLocalizationDictionaries(kTableResource); // throws: the store stays unloaded
        store = std::move(fresh);
    }
    return *store;
}

std::string MyLocalization::GetLocalizedString(std::string_view token, LangCode langCode, std::string_view section) {
    if (auto s = localizationDict_.find(section); s != localizationDict_.end())
        if (auto l = s->second.find(langCode); l != s->second.end())
            if (auto t = l->second.find(token); t != l->second.end()) return t->second;
    std::string framed = "#" + std::string(token) + "#";
    // The key holds section, language and token, so a token missing in two languages is logged
    // once for each. A miss on "PLAY" answers "#PLAY#" whether or not it is logged.
    const std::string missKey = std::string(section) + "/" + LangCodeName(langCode) + "/" + std::string(token);
    if (reportedMisses_.insert(missKey).second)
        platform::Log::Error("GetLocalizedString(): no text for token \"" + std::string(token) + "\" in section \"" +
                             std::string(section) + "\", language " + LangCodeName(langCode));
    return framed;
}

void MyLocalization::SetLanguage(LangCode value) {
    if (value == langCode_) return;
    // Stored before the event is raised, so a subscriber calling Language() already sees the new
    // value.
    langCode_ = value;
    onLanguageChanged_.Invoke();
}

void MyLocalization::LoadLocalizationDictionaries(const std::string& locDataResPath) {
    const double started = platform::Time::realtimeSinceStartup();
    // Cleared before the resource is looked up, so a failed load leaves an empty store rather than
    // the previous table.
    ClearLocalization();
    const std::string failure = "LoadLocalizationDictionaries ERROR, locDataResName == " + locDataResPath;
    if (!platform::Resources::Exists(locDataResPath))
        throw LocalizationError(failure + " (no such file in the assets folder " + platform::Resources::Root() + ")");
    const auto table = platform::Resources::LoadOrderedJson(locDataResPath);
    if (!table) throw LocalizationError(failure + " (unreadable or not valid JSON; see the log)");
    LoadTable(*table);
    platform::Log::Info("LoadLocalizationDictionaries() done, time: " +
                        std::to_string(platform::Time::realtimeSinceStartup() - started));
}

void MyLocalization::LoadTable(const nlohmann::ordered_json& table) {
    ClearLocalization();
    // Sheets are written straight into the live maps, so a failure halfway must empty them again.
    // JSON library errors become LocalizationError; others pass on with their type unchanged.
    try {
        for (const auto& sheet : ListMember(table, "Sheets", "table")) LoadSheet(sheet);
    } catch (const nlohmann::json::exception& e) {
        ClearLocalization();
        throw LocalizationError(std::string("Localization table: ") + e.what());
    } catch (...) {
        ClearLocalization();
        throw;
    }
}

void MyLocalization::LoadSheet(const nlohmann::ordered_json& sheet) {
    const std::string name = StringMember(sheet, "Name", "sheet");
    platform::Log::Info("Load Section: " + name);
    auto [section, added] = localizationDict_.try_emplace(name);
    if (!added) throw LocalizationError("Localization table: section \"" + name + "\" occurs twice");
    for (const auto& list : ListMember(sheet, "LanguageList", "sheet")) {
        const std::string language = StringMember(list, "Language", "language list");
        platform::Log::Info("Load Language: " + language);
        const LangCode code = MyLang::StringToLangCode(language);
        // Uniqueness is checked on the code, not the spelling: two language names that map to the
        // same LangCode are rejected within a section.
        auto [tokens, fresh] = section->second.try_emplace(code);
        if (!fresh)
            throw LocalizationError("Localization table: language \"" + language + "\" (" + LangCodeName(code) +
                                    ") occurs twice in section \"" + name + "\"");
        for (const auto& pair : ListMember(list, "LocalizedValues", "language list")) {
            std::string token = StringMember(pair, "Token", "localized value");
            // The value is read before try_emplace runs, so a pair without one throws before its
            // token is added.
            if (!tokens->second.try_emplace(token, StringMember(pair, "Value", "localized value")).second)
                throw LocalizationError("Localization table: token \"" + token + "\" occurs twice in section \"" +
                                        name + "\", language " + language);
        }
    }
}

void MyLocalization::ClearLocalization() {
    localizationDict_.clear();
    // Forgotten with the table, so misses are reported anew after a reload.
    reportedMisses_.clear();
}

} // namespace pellamo
