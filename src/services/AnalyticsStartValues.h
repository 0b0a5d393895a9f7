#pragma once
// AnalyticsStartValues: placed in the first scene; reports the "Start_Values" event once per run
// (3 s after its first frame when analytics is ready then, else when the remote settings load),
// then removes its object. The object survives scene switches until it has reported.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "services/AnalyticsParam.h"

namespace pellamo {

class AnalyticsStartValues : public platform::Component {
public:
    /// Seconds between the first frame and the report when analytics is ready at once.
    static constexpr double kReportDelay = 3.0;
    /// The advertising network named in the report.
    static constexpr const char* kAdProvider = "Pellamo House Ads";

    /// The ten parameters of "Start_Values", in order.
    static std::vector<AnalyticsParam> StartValues();
    /// Sends "Start_Values" (and "Start Values" on a test device) and removes the object.
    void Report();

protected:
    /// Schedules the report once per run.
    void Start() override;

private:
    platform::Subscription remoteReady_;
};

} // namespace pellamo
