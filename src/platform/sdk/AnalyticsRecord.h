#pragma once
// AnalyticsRecord: one analytics event as the sink receives it: a name, parameters in the order
// they were given (text, integer or floating-point values) and the wall-clock time it was made.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

/// One parameter value as the sink knows it.
using AnalyticsValue = std::variant<std::string, int64_t, double>;

struct AnalyticsRecord {
    std::string name;
    std::vector<std::pair<std::string, AnalyticsValue>> params;
    int64_t unixNanos = 0; ///< when the event was made (system clock)

    /// A record named `name` stamped with the current time.
    static AnalyticsRecord Now(std::string name);
    /// The parameters as [[name, value], ...], values keeping their JSON type.
    nlohmann::ordered_json ParamsJson() const;
    /// {"name": ..., "params": [...]} — the shape of the event file and the automation channel.
    nlohmann::ordered_json ToJson() const;
};

} // namespace platform
