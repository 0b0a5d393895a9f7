#pragma once
// DoYouLikeThisAppDialog: the "do you enjoy the game?" question. Showing it counts as asking;
// "yes" and "close" store a positive answer, "no" a negative one.

#include "platform/core/Component.h"

namespace pellamo {

class DoYouLikeThisAppDialog : public platform::Component {
public:
    void YesPressed();
    void NoPressed();
    void ClosePressed();

protected:
    void Start() override;
};

} // namespace pellamo
