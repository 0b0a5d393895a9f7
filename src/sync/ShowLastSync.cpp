/*
 * Compares the last sync time and the language with what the label last showed, and rewrites the
 * text only when one of them differs.
 */
#include "sync/ShowLastSync.h"

#include <chrono>

#include "catalogue/LocalTimestamp.h"
#include "platform/ui/Text.h"
#include "shell/MyLang.h"
#include "sync/OnlineSync.h"

namespace pellamo {

std::string ShowLastSync::TextFor(long long ms) {
    if (ms <= 0) return MyLang::Get("Sync_Never");
    const auto when = LocalTimestamp::FromSystem(std::chrono::system_clock::time_point(std::chrono::milliseconds(ms)));
    const std::string iso = when.ToIso(); // 2027-01-02T20:47:31.25+01:00
    // Characters 0 to 9 are the date and 11 to 15 the time, giving 2027-01-02 20:47 here.
    return MyLang::Fill(MyLang::Get("Sync_Last"), "{time}", iso.substr(0, 10) + " " + iso.substr(11, 5));
}

void ShowLastSync::Update() {
    const long long ms = OnlineSync::LastSyncMs();
    const std::string language = MyLang::CurrentLanguageStr();
    // `shown_` starts at -1, so even a time of 0 is written once.
    if (!label || (ms == shown_ && language == language_)) return;
    shown_ = ms;
    language_ = language;
    label->SetText(TextFor(ms));
}

} // namespace pellamo
