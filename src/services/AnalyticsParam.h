#pragma once
// AnalyticsParam: one named parameter of an analytics event, holding text, a 32- or 64-bit
// integer, a 32- or 64-bit float, nothing, or any other value already turned into text.

#include <cstdint>
#include <string>
#include <variant>

#include "platform/sdk/AnalyticsRecord.h"

namespace pellamo {

struct AnalyticsParam {
    /// The kinds of value a parameter may carry; "other" values arrive as their text form.
    struct Other {
        std::string text;
    };
    using ValueType = std::variant<std::monostate, std::string, int32_t, int64_t, float, double, Other>;

    std::string Name;
    ValueType Value;

    /// A text parameter.
    AnalyticsParam(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
    /// A text parameter from a literal.
    AnalyticsParam(std::string name, const char* value)
            : Name(std::move(name)), Value(std::string(value ? value : "")) {}
    /// A 64-bit integer parameter.
    AnalyticsParam(std::string name, int64_t value) : Name(std::move(name)), Value(value) {}
    /// A parameter of any of the other kinds.
    AnalyticsParam(std::string name, ValueType value) : Name(std::move(name)), Value(std::move(value)) {}

    /// "{0} = {1}" with the name and the value's text.
    std::string ToString() const;
    /// The value as the sink takes it: empty → "", text → text, integers → integer, floats →
    /// floating point, anything else → its text form.
    platform::AnalyticsValue ToSdkParameter() const;
};

} // namespace pellamo
