#pragma once
// AudioListener: marks the node that hears the scene. Sounds are flat in this game, so it holds
// no state; it tells the game where the shared sound source lives.

#include "platform/core/Component.h"

namespace platform {

class AudioListener : public Component {};

} // namespace platform
