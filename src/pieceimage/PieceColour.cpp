/*
 * Reduces each grid cell of a picture to one colour by sampling pixels, converting them to hue,
 * chroma and lightness, and folding them into a tally. The tally weights hues by chroma, so vivid
 * pixels outvote dull ones, while greyness and lightness are plain means over the samples. A
 * single colour goes through the same tally, so both entry points judge grey alike.
 */
#include "pieceimage/PieceColour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pellamo {
namespace {

constexpr int kHueBins = 24;
constexpr int kSamplesPerSide = 16;

struct Hsl {
    float hue = 0.0f;    // degrees
    float chroma = 0.0f; // max - min, 0..1
    float lightness = 0.0f;
};

Hsl ToHsl(float r, float g, float b) {
    const float hi = std::max({r, g, b});
    const float lo = std::min({r, g, b});
    Hsl out;
    out.chroma = hi - lo;
    out.lightness = (hi + lo) * 0.5f;
    if (out.chroma <= 0.0f) return out;
    float h = 0.0f;
    // fmod keeps the sign, so a red with more blue than green comes out negative here and is
    // turned up by 360 below.
    if (hi == r) h = std::fmod((g - b) / out.chroma, 6.0f);
    else if (hi == g) h = (b - r) / out.chroma + 2.0f;
    else h = (r - g) / out.chroma + 4.0f;
    out.hue = h * 60.0f;
    if (out.hue < 0.0f) out.hue += 360.0f;
    return out;
}

// Folds sampled pixels into a dominant colour.
class ColourTally {
public:
    void Add(const Hsl& p) {
        // Bins are 15 degrees wide: hue 100 gives 6.67, so bin 6. The clamp catches a hue that
        // rounds up to exactly 360.
        const int bin = std::clamp(static_cast<int>(p.hue / 360.0f * kHueBins), 0, kHueBins - 1);
        weight_[static_cast<std::size_t>(bin)] += p.chroma;
        hueSum_[static_cast<std::size_t>(bin)] += p.hue * p.chroma;
        chroma_ += p.chroma;
        lightness_ += p.lightness;
        ++count_;
    }
    PieceColour Result() const {
        PieceColour out;
        if (count_ == 0) return out;
        out.lightness = lightness_ / static_cast<float>(count_);
        out.grey = chroma_ / static_cast<float>(count_) < kGreyChroma;
        const auto best = std::max_element(weight_.begin(), weight_.end());
        const auto bin = static_cast<std::size_t>(best - weight_.begin());
        // Averages within the winning bin only: hue 30 at chroma 1 and hue 40 at chroma 0.5 give
        // 50 / 1.5 = 33.3. No bin spans the 0/360 seam, so a plain mean is valid.
        out.hue = *best > 0.0f ? hueSum_[bin] / *best : 0.0f;
        return out;
    }

private:
    std::array<float, kHueBins> weight_{};
    std::array<float, kHueBins> hueSum_{};
    float chroma_ = 0.0f;
    float lightness_ = 0.0f;
    int count_ = 0;
};

} // namespace

PieceColour ColourOf(int red, int green, int blue) {
    ColourTally tally;
    tally.Add(
        ToHsl(static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f, static_cast<float>(blue) / 255.0f));
    return tally.Result();
}

std::vector<PieceColour> DominantColours(const platform::Image& picture, int columns, int rows) {
    const int w = picture.Width(), h = picture.Height();
    if (w <= 0 || h <= 0 || columns <= 0 || rows <= 0) return {};
    std::vector<PieceColour> colours(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    const platform::Color32* pixels = picture.Pixels();
    for (int y = 0; y < rows; ++y) {
        // Grid row 0 is the bottom of the picture; image row 0 is its top.
        const int top = (rows - 1 - y) * h / rows, bottom = std::max(top + 1, (rows - y) * h / rows);
        for (int x = 0; x < columns; ++x) {
            // With more columns than pixels, neighbouring bounds can coincide; left + 1 keeps the
            // cell one pixel wide, and still inside the picture.
            const int left = x * w / columns, right = std::max(left + 1, (x + 1) * w / columns);
            ColourTally tally;
            for (int sy = 0; sy < kSamplesPerSide; ++sy) {
                // Samples sit at the centres of 16 equal strips: a 32-pixel cell reads offsets 1,
                // 3, … 31. Smaller cells read some pixels repeatedly.
                const int py = top + (bottom - top) * (2 * sy + 1) / (2 * kSamplesPerSide);
                for (int sx = 0; sx < kSamplesPerSide; ++sx) {
                    const int px = left + (right - left) * (2 * sx + 1) / (2 * kSamplesPerSide);
                    const platform::Color32& c = pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) +
                                                        static_cast<std::size_t>(px)];
                    tally.Add(ToHsl(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f));
                }
            }
            colours[static_cast<std::size_t>(x + y * columns)] = tally.Result();
        }
    }
    return colours;
}

} // namespace pellamo
