/*
 * Turns the bytes of one event stream into events: Feed cuts them into lines, and Line gathers
 * fields until a blank line completes an event. State lasts between calls, so chunks may split
 * anywhere but must arrive in order. Once a limit is passed, the parser stays broken and reads no
 * further.
 */
#include "services/online/SseParser.h"

namespace pellamo {

std::vector<OnlineEvent> SseParser::Feed(std::string_view bytes) {
    std::vector<OnlineEvent> out;
    for (const char c : bytes) {
        if (broken_) break;
        // Makes "\r\n" one line end even when a chunk ends between the two; otherwise the "\n"
        // would count as a blank line and end the event early.
        if (skipLf_) {
            skipLf_ = false;
            if (c == '\n') continue;
        }
        if (c == '\r' || c == '\n') {
            skipLf_ = c == '\r';
            Line(partial_, out);
            partial_.clear();
            continue;
        }
        if (partial_.size() >= kMaxLineBytes) {
            broken_ = true;
            break;
        }
        partial_ += c;
    }
    return out;
}

void SseParser::Line(std::string_view line, std::vector<OnlineEvent>& out) {
    if (line.empty()) {
        // A blank line ends the event; one without data only moves the resume point.
        if (hasData_) {
            // lastId_ outlives the event, so one without an id carries the previous id.
            event_.id = lastId_;
            out.push_back(std::move(event_));
        }
        event_ = OnlineEvent{};
        hasData_ = false;
        return;
    }
    if (line.front() == ':') return;
    const auto colon = line.find(':');
    const std::string_view field = line.substr(0, colon);
    std::string_view value = colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (field == "data") {
        if (hasData_) event_.data += '\n';
        event_.data += value;
        hasData_ = true;
        if (event_.data.size() > kMaxEventBytes) broken_ = true;
    } else if (field == "event") {
        event_.type = value.empty() ? "message" : std::string(value);
    } else if (field == "id" && value.find('\0') == std::string_view::npos) {
        lastId_ = std::string(value);
    }
}

} // namespace pellamo
