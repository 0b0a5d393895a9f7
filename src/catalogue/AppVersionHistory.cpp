/*
 * Turns a comma-separated list of version codes in the preference store into three run kinds:
 * first install, update or repeat run. InitAppVersionHistory has to run first, because it alone
 * fills the per-process state. The other methods only read that state, so before it they see an
 * empty list and the kind "Regular".
 */
#include "catalogue/AppVersionHistory.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "catalogue/AppVersion.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/Prefs.h"

namespace pellamo {
namespace {

constexpr const char* kKey = "AppVersionList";

struct HistoryState {
    bool initialised = false;
    bool isNewInstall = false;
    bool isAppUpdated = false;
    std::vector<int> appVersionCodeList;
};

HistoryState& State() {
    static platform::ProcessLocal<HistoryState> state;
    return *state;
}

std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    // The blank case returns early because substr throws when its start is npos.
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// A whole decimal integer with an optional sign; anything else (or overflow) is no number.
std::optional<int> ParseCode(std::string_view s) {
    // from_chars accepts a leading minus but no plus, so "+471" is read only once the plus is
    // gone.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end check refuses text with a tail: "47x" stops at the x and gives no number.
    if (error != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

std::vector<int> ParseList(const std::string& text) {
    std::vector<int> codes;
    std::size_t start = 0;
    // Without a further comma, end is clamped to the text's size and start then passes it, which
    // ends the loop. "471,,460" gives 471 and 460; the empty part is skipped without a warning.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string_view part = Trim(std::string_view(text).substr(start, end - start));
        if (!part.empty()) {
            if (const auto code = ParseCode(part)) {
                codes.push_back(*code);
            } else {
                platform::Log::Warning("InitAppVersionHistory(), invalid sver: " + std::string(part));
            }
        }
        start = end + 1;
    }
    return codes;
}

std::string Join(const std::vector<int>& codes) {
    std::string text;
    for (const int code : codes) {
        if (!text.empty()) text += ',';
        text += std::to_string(code);
    }
    return text;
}

} // namespace

void AppVersionHistory::InitAppVersionHistory() {
    auto& state = State();
    if (state.initialised) return;
    state.initialised = true;
    const std::string stored = platform::Prefs::GetString(kKey, "");
    // Judged on the raw text, so a stored list holding nothing but malformed entries still counts
    // as an earlier install.
    state.isNewInstall = stored.empty();
    state.appVersionCodeList = ParseList(stored);
    auto& list = state.appVersionCodeList;
    // A known version leaves both flags false and the stored text untouched, malformed entries
    // included.
    if (std::find(list.begin(), list.end(), AppVersion::versionCode) != list.end()) return;
    list.insert(list.begin(), AppVersion::versionCode);
    // With "460" stored, the list becomes 471,460 and the run is an update; with nothing stored it
    // becomes 471 and the run is a new install.
    state.isAppUpdated = !state.isNewInstall;
    platform::Prefs::SetString(kKey, Join(list));
    platform::Prefs::Save();
}

std::string AppVersionHistory::AppVersions() {
    return Join(State().appVersionCodeList);
}

const std::vector<int>& AppVersionHistory::AppVersionCodeList() {
    return State().appVersionCodeList;
}

bool AppVersionHistory::IsNewInstall() {
    return State().isNewInstall;
}

bool AppVersionHistory::IsAppUpdated() {
    return State().isAppUpdated;
}

std::string AppVersionHistory::RunKind() {
    if (State().isAppUpdated) return "Update";
    if (State().isNewInstall) return "New Install";
    return "Regular";
}

} // namespace pellamo
