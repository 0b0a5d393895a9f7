#pragma once
// LocalizeText_iOS: the label variant scenes use on Apple builds; it localises as LocalizeText.

#include "shell/LocalizeText.h"

namespace pellamo {

class LocalizeText_iOS : public LocalizeText {};

} // namespace pellamo
