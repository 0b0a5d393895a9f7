#pragma once
// OnlineServicesStarter: placed in the first scene; on its first frame, once per run, starts the
// online services for the environment it names (the collector receives it with every batch).

#include <string>

#include "platform/core/Component.h"

namespace pellamo {

class OnlineServicesStarter : public platform::Component {
public:
    /// The environment the services run in.
    std::string environment = "production";

    /// True once a starter has run in this process.
    static bool Started();

protected:
    /// Starts the services once per run; an unusable environment name is logged as an error.
    void Start() override;
};

} // namespace pellamo
