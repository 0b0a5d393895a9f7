/*
 * Builds, composes and inverts the affine maps that carry a local point into its parent's space
 * and back.
 */
#include "platform/core/Geometry.h"

#include <numbers>

namespace platform {

Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 s) {
    // Nearly every node is unrotated, and its matrix is made again on every transform query.
    if (degrees == 0.0f) return Affine2D{s.x, 0.0f * s.x, -0.0f * s.y, s.y, t.x, t.y};
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(radians));
    const float sn = static_cast<float>(std::sin(radians));
    return Affine2D{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2D Affine2D::operator*(const Affine2D& m) const {
    return Affine2D{a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                    b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    // Dividing by a zero or non-finite determinant would spread infinities or NaN into the mapped
    // points.
    if (det == 0.0f || !std::isfinite(det)) return Affine2D{};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // Undoes the translation through the inverted linear part: with scale 2 and tx 10, ia is 0.5
    // and the new tx is -5, so 16 maps back to 3.
    return Affine2D{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

} // namespace platform
