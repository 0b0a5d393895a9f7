/*
 * Converts a parameter's variant value into two forms: readable text for the log and the sink's
 * own value type. Both methods visit the same set of alternatives, so a new kind of value has to
 * be handled in each.
 */
#include "services/AnalyticsParam.h"

#include <sstream>

namespace pellamo {
namespace {
// Merges several lambdas into one visitor whose overloads are picked by the type the variant
// holds.
template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

std::string FloatText(double v) {
    std::ostringstream out;
    // Default stream formatting keeps six significant digits and drops trailing zeros: 2.0 gives
    // "2" and 1234567.0 gives "1.23457e+06".
    out << v;
    return out.str();
}
} // namespace

std::string AnalyticsParam::ToString() const {
    const std::string text =
        std::visit(Overloaded{[](std::monostate) { return std::string(); }, [](const std::string& s) { return s; },
                              [](int32_t v) { return std::to_string(v); }, [](int64_t v) { return std::to_string(v); },
                              [](float v) { return FloatText(v); }, [](double v) { return FloatText(v); },
                              [](const Other& o) { return o.text; }},
                   Value);
    return Name + " = " + text;
}

platform::AnalyticsValue AnalyticsParam::ToSdkParameter() const {
    // Narrow numbers are widened to the sink's 64-bit kinds, so unlike in ToString no digits are
    // lost.
    return std::visit(Overloaded{[](std::monostate) { return platform::AnalyticsValue(std::string()); },
                                 [](const std::string& s) { return platform::AnalyticsValue(s); },
                                 [](int32_t v) { return platform::AnalyticsValue(int64_t{v}); },
                                 [](int64_t v) { return platform::AnalyticsValue(v); },
                                 [](float v) { return platform::AnalyticsValue(double{v}); },
                                 [](double v) { return platform::AnalyticsValue(v); },
                                 [](const Other& o) { return platform::AnalyticsValue(o.text); }},
                      Value);
}

} // namespace pellamo
