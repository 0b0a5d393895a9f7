/*
 * Filters a room code field on each change, writing the cleaned text back when it differs from
 * what was typed.
 */
#include "menus/RoomCodeEntry.h"

#include <cctype>
#include <cstring>

#include "platform/ui/InputField.h"
#include "services/online/CoopRoom.h"

namespace pellamo {

std::string RoomCodeEntry::Clean(const std::string& typed) {
    std::string code;
    for (const char c : typed) {
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // strchr also finds the alphabet's closing zero, so a zero character has to be ruled out
        // first.
        if (up != '\0' && std::strchr(CoopRoom::kCodeAlphabet, up) && code.size() < CoopRoom::kCodeLength) code += up;
    }
    return code;
}

void RoomCodeEntry::Start() {
    if (!field) return;
    changed_ = field->onValueChanged.Subscribe([this](const std::string& typed) {
        const std::string code = Clean(typed);
        // Written without notifying, so the correction does not call this handler again.
        if (field && code != typed) field->SetTextWithoutNotify(code);
    });
    field->ActivateInputField();
}

} // namespace pellamo
