#pragma once
// DisableIfNotRussian: hides its object on its first frame unless the game is in Russian (content
// made for that market only). Later language changes leave it as it is.

#include "platform/core/Component.h"

namespace pellamo {

class DisableIfNotRussian : public platform::Component {
public:
    void Start() override;
};

} // namespace pellamo
