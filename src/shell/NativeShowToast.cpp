#include "shell/NativeShowToast.h"

#include "platform/sdk/Toast.h"

namespace pellamo {

// Desktop has no system toast, so the in-game overlay stands in for it.
void NativeShowToast::ShowToast(const std::string& text) {
    platform::Toast::Show(text);
}

} // namespace pellamo
