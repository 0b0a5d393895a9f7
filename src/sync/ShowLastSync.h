#pragma once
// ShowLastSync: the settings' line under "Link a device": when this device last synced with its
// account ("Sync_Last", with the local date and time), or that it has not yet ("Sync_Never").

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace pellamo {

class ShowLastSync : public platform::Component {
public:
    /// The label it fills (scene data).
    platform::Ref<platform::Text> label;
    /// The text for a sync at `ms` since 1970 (0: never), in the current language.
    static std::string TextFor(long long ms);

protected:
    void Update() override;

private:
    long long shown_ = -1;
    std::string language_;
};

} // namespace pellamo
