/*
 * Implements real-time timeouts, conversions between world and element space, texture resizing and
 * child removal. The helpers keep no state between calls; the timeout's start time belongs to the
 * caller and is rewritten when it expires. Resizing draws on the renderer, reads the pixels back,
 * converts their alpha and uploads them as a new texture.
 */
#include "shell/MyUtils.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace pellamo {
namespace {
// A render target holds premultiplied colours; textures want straight alpha.
void Unpremultiply(platform::Image& image) {
    platform::Color32* pixels = image.Pixels();
    const std::size_t count = static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height());
    for (std::size_t i = 0; i < count; ++i) {
        platform::Color32& p = pixels[i];
        // Alpha 0 would divide by zero, and alpha 255 leaves the colours unchanged.
        if (p.a == 0 || p.a == 255) continue;
        // The product is computed as int, so it does not overflow a byte: r = 64 at a = 128 gives
        // 16320 / 128 = 127. The cap handles a channel larger than its alpha, such as 200 at 100,
        // which would give 510.
        p.r = static_cast<uint8_t>(std::min(255, p.r * 255 / p.a));
        p.g = static_cast<uint8_t>(std::min(255, p.g * 255 / p.a));
        p.b = static_cast<uint8_t>(std::min(255, p.b * 255 / p.a));
    }
}
} // namespace

bool MyUtils::IsTimeoutReached(double& startTime, double TimeoutSecs) {
    const double now = platform::Time::realtimeSinceStartup();
    // Exactly at the limit is not yet reached. With start 10 and timeout 5, 15 answers false; 15.2
    // answers true and the next period counts from 15.2, not 15.
    if (now - startTime <= TimeoutSecs) return false;
    startTime = now;
    return true;
}

bool MyUtils::IsTimeoutReached(float& startTime, float TimeoutSecs) {
    double start = startTime;
    const bool reached = IsTimeoutReached(start, static_cast<double>(TimeoutSecs));
    startTime = static_cast<float>(start);
    return reached;
}

platform::Vector2 MyUtils::ScreenToLocalPoint(platform::Vector2 screenPoint, const platform::Node& element) {
    return element.InverseTransformPoint(platform::Vector3(screenPoint)).xy();
}

platform::Vector2 MyUtils::LocalPointToScreen(platform::Vector2 localPoint, const platform::Node& element) {
    return element.TransformPoint(platform::Vector3(localPoint)).xy();
}

bool MyUtils::IsPositionInsideRect(const platform::Node& element, platform::Vector3 worldPosition) {
    // Testing in the element's local space keeps the rectangle test valid when the element is
    // moved, rotated or scaled.
    return element.rect().Contains(element.InverseTransformPoint(worldPosition).xy());
}

platform::Texture MyUtils::ResizeTexture(platform::Renderer& renderer, const platform::Texture& source, int width,
                                         int height) {
    if (!source.Valid() || width <= 0 || height <= 0) {
        platform::Log::Error("ResizeTexture: no source texture or an empty size");
        return {};
    }
    platform::Texture target = renderer.CreateRenderTarget(width, height);
    // Nothing was pushed on failure, so this exit must not pop.
    if (!renderer.PushRenderTarget(target)) return {};
    renderer.Clear({0, 0, 0, 0});
    const platform::RectF whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    renderer.DrawQuad(source, platform::Quad::FromRect(whole));
    // ReadPixels names no target, so it has to run while `target` is still pushed.
    platform::Image pixels = renderer.ReadPixels();
    renderer.PopRenderTarget();
    Unpremultiply(pixels);
    return renderer.CreateTexture(pixels);
}

void MyUtils::DestroyAllChilds(platform::Node& parent) {
    // Counting down keeps the remaining indices valid even if a destroyed child leaves the list at
    // once.
    for (int i = parent.childCount() - 1; i >= 0; --i) platform::Node::Destroy(parent.GetChild(i));
}

} // namespace pellamo
