/*
 * Draws white rounded shapes pixel by pixel and cuts rounded corners into existing images, with
 * one coverage function deciding the alpha for both. Finished sprites go into a per-process map,
 * so a later request for the same radius and corner choice gets the stored one.
 */
#include "menus/PellamoMenuSprites.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/core/ProcessLocal.h"

namespace pellamo {
namespace {

// Coverage (0..1) of the pixel (x, y) by a rectangle of w × h with corners of radius r; the
// pixel centre's distance to the nearest corner circle gives a one-pixel soft edge.
float Coverage(int x, int y, int w, int h, float r, bool bottomOnly) {
    const float px = static_cast<float>(x) + 0.5f;
    const float py = static_cast<float>(y) + 0.5f;
    // Between the corners a pixel clamps to its own coordinate, so only the outer strips have a
    // distance. r may be at most half of w and h, because std::clamp needs ordered bounds.
    const float cx = std::clamp(px, r, static_cast<float>(w) - r);
    const float cy = std::clamp(py, bottomOnly ? 0.0f : r, static_cast<float>(h) - r);
    const float d = std::hypot(px - cx, py - cy);
    // With r = 10, a distance of 9.5 or less gives 1, 10 gives 0.5, and 10.5 or more gives 0.
    return std::clamp(r - d + 0.5f, 0.0f, 1.0f);
}

std::map<std::pair<int, bool>, platform::Sprite>& Cache() {
    static platform::ProcessLocal<std::map<std::pair<int, bool>, platform::Sprite>> cache;
    return *cache;
}

} // namespace

platform::Sprite PellamoMenuSprites::RoundedRect(int radius, bool bottomOnly) {
    radius = std::max(1, radius);
    auto& cache = Cache();
    const auto key = std::make_pair(radius, bottomOnly);
    // A stored sprite that is no longer valid is drawn again and replaces its entry.
    if (auto it = cache.find(key); it != cache.end() && it->second.Valid()) return it->second;
    // Leaves two middle pixels to stretch between the corners: radius 10 gives a 22-pixel square.
    const int size = radius * 2 + 2;
    platform::Image image(size, size, {255, 255, 255, 0});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float c = Coverage(x, y, size, size, static_cast<float>(radius), bottomOnly);
            image.At(x, y).a = static_cast<uint8_t>(std::lround(c * 255.0f));
        }
    const float b = static_cast<float>(radius);
    platform::Sprite sprite = platform::Sprite::FromImage(image, {}, {b, b, b, bottomOnly ? 1.0f : b});
    cache[key] = sprite;
    return sprite;
}

void PellamoMenuSprites::RoundCorners(platform::Image& image, float radius) {
    const int w = image.Width(), h = image.Height();
    const int span = static_cast<int>(std::ceil(radius)) + 1;
    for (int y = 0; y < h; ++y) {
        if (y >= span && y < h - span) continue; // only the corner rows need work
        for (int x = 0; x < w; ++x) {
            if (x >= span && x < w - span) continue;
            const float c = Coverage(x, y, w, h, radius, false);
            auto& p = image.At(x, y);
            // Multiplying keeps any transparency the picture already had.
            p.a = static_cast<uint8_t>(std::lround(static_cast<float>(p.a) * c));
        }
    }
}

} // namespace pellamo
