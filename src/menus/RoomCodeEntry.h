#pragma once
// RoomCodeEntry: keeps a room code field to what a code can be: typed letters show in upper
// case, and characters no code holds (and anything past its length) are dropped as they arrive.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class InputField;
}

namespace pellamo {

class RoomCodeEntry : public platform::Component {
public:
    /// The field (scene data).
    platform::Ref<platform::InputField> field;

    /// `typed` cut down to a code's characters, in upper case, at most a code long.
    static std::string Clean(const std::string& typed);

protected:
    void Start() override;

private:
    platform::Subscription changed_;
};

} // namespace pellamo
