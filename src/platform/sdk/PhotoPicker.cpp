// PhotoPicker on desktop: there is no chooser; photos arrive by a drop on the window.
#include "platform/sdk/PhotoPicker.h"

#include "platform/core/Log.h"

namespace platform {

bool PhotoPicker::Open() {
    Log::Info("PhotoPicker: no photo chooser here; drop a photo onto the window");
    return false;
}

} // namespace platform
