/*
 * Simulates and draws short-lived particles held in one vector. Emit appends particles with random
 * direction, speed, life, size and colour, Update moves and ages them and drops the expired ones,
 * and OnDraw derives size and opacity from age. Nothing is stored per frame beyond age, velocity
 * and position.
 */
#include "platform/ui/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Image.h"
#include "platform/ui/UiDrawContext.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265f;

// A white disc whose edge fades out, shared by every emitter without a sprite.
const Sprite& SoftDot() {
    // Built once on first use, then shared.
    static const Sprite dot = [] {
        constexpr int kSize = 32;
        Image image(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f, dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
                // Opaque out to two thirds of the radius, then fading to 0 at the rim: distance
                // 0.8 gives 0.6, an alpha of 153.
                const float edge = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 3.0f, 0.0f, 1.0f);
                image.At(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround(edge * 255.0f))};
            }
        return Sprite::FromImage(image);
    }();
    return dot;
}

} // namespace

void ParticleEmitter::Awake() {
    raycastTarget = false;
}

void ParticleEmitter::OnEnable() {
    if (emitOnEnable) Emit();
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        // Half the spread lies on each side: direction 90 with spread 60 gives angles from 60 to
        // 120 degrees.
        const float angle = (directionDegrees + Random::Range(-0.5f, 0.5f) * spreadDegrees) * kPi / 180.0f;
        const float v = Random::Range(speed.x, speed.y);
        Particle p;
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        // The floor keeps life above zero, since OnDraw divides by it.
        p.life = std::max(0.01f, Random::Range(lifetime.x, lifetime.y));
        p.size = Random::Range(startSize.x, startSize.y);
        p.tint = colors.empty() ? color
                                : colors[static_cast<std::size_t>(Random::Range(0, static_cast<int>(colors.size())))];
        particles_.push_back(p);
    }
}

void ParticleEmitter::Update() {
    const float dt = Time::deltaTime();
    // Drag 1.5 at dt 0.02 keeps 0.97 of the velocity. The floor at 0 stops a very long frame from
    // reversing the motion.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, so this frame's gravity and drag already affect the
        // move.
        p.velocity.y += gravity * dt;
        p.velocity = {p.velocity.x * keep, p.velocity.y * keep};
        p.position = {p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt};
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleEmitter::OnDraw(UiDrawContext& ctx) const {
    const Sprite& picture = sprite.Valid() ? sprite : SoftDot();
    for (const Particle& p : particles_) {
        // Age as a share of life drives both shrinking and fading: at 0.5 the size is halfway to
        // endSize and 75% of the opacity remains.
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const float size = p.size + (endSize - p.size) * t;
        Color tint = p.tint;
        tint.a *= 1.0f - t * t; // stays bright most of its life, then fades quickly
        const Rect r{p.position.x - size * 0.5f, p.position.y - size * 0.5f, size, size};
        ctx.DrawRect(node(), picture.texture.get(), r, picture.uv(), tint, BlendMode::Normal);
    }
}

} // namespace platform
