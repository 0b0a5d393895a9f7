#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/core/Compat.h"

namespace {

std::string Shortest(float v) {
    char buffer[32];
    *platform::ShortestFloatText(buffer, buffer + sizeof buffer, v) = '\0';
    return buffer;
}

// Significant digits of a decimal text: no sign, point, exponent or leading zeros.
int SignificantDigits(const std::string& text) {
    const std::string mantissa = text.substr(0, text.find_first_of("eE"));
    int digits = 0;
    bool leading = true;
    for (char c : mantissa) {
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
    }
    // Trailing zeros of an integer written out ("1e+06" vs "1000000") are not significant.
    std::string trimmed = mantissa;
    if (trimmed.find('.') == std::string::npos)
        while (digits > 1 && !trimmed.empty() && trimmed.back() == '0') trimmed.pop_back(), --digits;
    return std::max(digits, 1);
}

// The web build writes save files with this fallback: every float must read back exactly, with no
// more digits than the native build's std::to_chars uses.
TEST(CompatTest, ShortestFloatTextRoundTripsExactlyWithTheFewestDigits) {
    const float table[] = {0.0f,
                           -0.0f,
                           0.1f,
                           12.5f,
                           -3.75f,
                           1.0f / 3.0f,
                           16777216.0f,
                           16777217.0f,
                           1e-45f, // the smallest denormal
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::max(),
                           -std::numeric_limits<float>::max(),
                           123456.789f,
                           1e10f};
    std::mt19937 random(7);
    std::vector<float> values(std::begin(table), std::end(table));
    while (values.size() < 200000) {
        const float v = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (std::isfinite(v)) values.push_back(v);
    }
    for (const float v : values) {
        const std::string text = Shortest(v);
        ASSERT_EQ(std::bit_cast<uint32_t>(std::strtof(text.c_str(), nullptr)), std::bit_cast<uint32_t>(v)) << text;
        char native[32];
        *std::to_chars(native, native + sizeof native, v).ptr = '\0';
        ASSERT_LE(SignificantDigits(text), SignificantDigits(native)) << text << " vs " << native;
    }
}

} // namespace
