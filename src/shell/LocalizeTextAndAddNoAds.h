#pragma once
// LocalizeTextAndAddNoAds: the label of the remove-ads offer; it localises as LocalizeText.

#include "shell/LocalizeText.h"

namespace pellamo {

class LocalizeTextAndAddNoAds : public LocalizeText {};

} // namespace pellamo
