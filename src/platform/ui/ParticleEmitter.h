#pragma once
// ParticleEmitter: a burst effect drawn as one graphic. Each Emit() throws particles out from the
// node's pivot in a cone of directions; they fall under gravity, shrink from startSize to
// endSize and fade out over their lifetime. Without a sprite each particle is a soft round dot.
// Particles live in the node's local space and follow scaled game time; the emitter is empty
// again (IsAlive() false) once the last particle has died.

#include <vector>

#include "platform/core/Geometry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

class ParticleEmitter : public Graphic {
public:
    Sprite sprite;                   ///< each particle's picture (invalid: a soft dot)
    int burstCount = 24;             ///< particles of one Emit() without a count
    bool emitOnEnable = true;        ///< burst each time the node becomes active
    Vector2 speed{200.0f, 600.0f};   ///< slowest and fastest start speed, units per second
    Vector2 lifetime{0.6f, 1.1f};    ///< shortest and longest life, seconds
    float directionDegrees = 90.0f;  ///< centre of the cone (90 = up)
    float spreadDegrees = 360.0f;    ///< full width of the cone
    float gravity = -700.0f;         ///< vertical acceleration, units per second squared
    float drag = 1.5f;               ///< share of the velocity lost per second
    Vector2 startSize{18.0f, 30.0f}; ///< smallest and largest start size, units
    float endSize = 4.0f;            ///< size at the end of a life
    std::vector<Color> colors;       ///< each particle takes one at random (empty: `color`)

    /// Throws out `count` new particles from the pivot (the living ones carry on).
    void Emit(int count);
    /// Emit(burstCount).
    void Emit() { Emit(burstCount); }
    /// Removes every particle at once.
    void Clear() { particles_.clear(); }
    /// Number of living particles.
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// True while any particle lives.
    bool IsAlive() const { return !particles_.empty(); }

    void OnDraw(UiDrawContext& ctx) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age = 0.0f, life = 1.0f, size = 10.0f;
        Color tint;
    };
    std::vector<Particle> particles_;
};

} // namespace platform
