/*
 * Stamps events with the system clock and turns them into JSON that keeps the order of keys and
 * parameters.
 */
#include "platform/sdk/AnalyticsRecord.h"

#include <chrono>

namespace platform {

AnalyticsRecord AnalyticsRecord::Now(std::string name) {
    AnalyticsRecord r;
    r.name = std::move(name);
    r.unixNanos =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return r;
}

nlohmann::ordered_json AnalyticsRecord::ParamsJson() const {
    // Starting from an array gives [] when there are no parameters; pairs instead of object keys
    // let repeated names survive.
    auto list = nlohmann::ordered_json::array();
    for (const auto& param : params) {
        const std::string& key = param.first; // clang 14 cannot capture a structured binding
        std::visit([&](const auto& v) { list.push_back(nlohmann::ordered_json::array({key, v})); }, param.second);
    }
    return list;
}

// The timestamp is left out here.
nlohmann::ordered_json AnalyticsRecord::ToJson() const {
    nlohmann::ordered_json j;
    j["name"] = name;
    j["params"] = ParamsJson();
    return j;
}

} // namespace platform
