/*
 * Prefers the live music object's credits, falls back to the resource, and writes the result to
 * the label once, on start.
 */
#include "shell/SetCreditsText.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/io/Resources.h"
#include "platform/ui/Text.h"
#include "shell/MyMusic.h"

namespace pellamo {
namespace {
// Whitespace alone gives an empty string; in " ab\n" the first kept index is 1 and the last is 2,
// so two characters are taken.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
} // namespace

std::string SetCreditsText::CreditsText() {
    const MyMusic* music = MyMusic::instance();
    if (music && !music->GetCCInfo().empty()) return Trim(music->GetCCInfo());
    // The track loads its credits at the first play, a few seconds after start.
    return Trim(platform::Resources::LoadText(MyMusic::kInfoResource).value_or(""));
}

void SetCreditsText::Start() {
    auto* text = GetComponent<platform::Text>();
    if (!text) {
        platform::Log::Error("SetCreditsText: no text on " + node().name());
        return;
    }
    text->SetText(CreditsText());
}

} // namespace pellamo
