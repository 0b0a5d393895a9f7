// Fuzzes the automation channel's command parser (ControlCommand::Parse) and the answer it sends
// for a refused line (ControlChannel::Serialise): a line is a command with values in range, or an
// error the channel writes as exactly one line of JSON that reads back as that error.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "app/ControlChannel.h"
#include "app/ControlCommand.h"
#include "support/FuzzSupport.h"

using fuzzsupport::Require;
using pellamo::ControlChannel;
using pellamo::ControlCommand;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string line = fuzzsupport::Text(data, size);
    std::string error;
    const auto command = ControlCommand::Parse(line, error);
    if (command) {
        Require(std::isfinite(command->x) && std::isfinite(command->y) && std::isfinite(command->x1) &&
                    std::isfinite(command->y1) && std::isfinite(command->dy),
                "a command point is not finite");
        if (command->kind == ControlCommand::Kind::Frames)
            Require(command->count >= 0 && command->count <= ControlCommand::kMaxFrames, "frames out of range");
        if (command->kind == ControlCommand::Kind::Wait)
            Require(command->seconds >= 0 && command->seconds <= ControlCommand::kMaxWait, "wait out of range");
        if (command->kind == ControlCommand::Kind::Drag) Require(command->count >= 1, "a drag without steps");
        return 0;
    }
    Require(!error.empty(), "a refused line without an error");
    const std::string answer = ControlChannel::Serialise(ControlChannel::Failure(error));
    Require(answer.find('\n') == std::string::npos, "an answer spans lines");
    const auto back = nlohmann::json::parse(answer, nullptr, false);
    Require(back.is_object() && back.value("ok", true) == false && back.contains("error"),
            "an answer that does not read back");
    return 0;
}
