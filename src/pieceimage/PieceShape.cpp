#include "pieceimage/PieceShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"

namespace pellamo {
namespace {

// The cut of one connector, in edge units: tab centre, neck and head half-widths, height, a lean
// of the head and small wobbles of the shoulders. Every magnitude has its own, so neighbouring
// edges rarely look stamped from one die. Heads stay within 0.32…0.68 of the edge and below
// kMaxConnectorReach, so the connectors of two adjacent edges can never meet.
struct ConnectorCut {
    float centre, neck, head, height, lean, wobbleIn, wobbleOut;
};

constexpr std::array<ConnectorCut, 7> kCuts = {{
    {0.46f, 0.075f, 0.130f, 0.250f, 0.020f, 0.015f, -0.010f},
    {0.53f, 0.065f, 0.120f, 0.230f, -0.015f, -0.012f, 0.014f},
    {0.50f, 0.085f, 0.140f, 0.270f, 0.000f, 0.010f, 0.010f},
    {0.48f, 0.070f, 0.125f, 0.240f, 0.025f, -0.016f, -0.008f},
    {0.54f, 0.080f, 0.135f, 0.260f, -0.020f, 0.008f, -0.015f},
    {0.51f, 0.060f, 0.115f, 0.220f, 0.010f, -0.006f, 0.012f},
    {0.47f, 0.090f, 0.140f, 0.250f, -0.010f, 0.014f, 0.006f},
}};

// The round cut: larger heads on wider necks, still inside 0.32…0.68 of the edge and the reach.
constexpr std::array<ConnectorCut, 7> kRoundCuts = {{
    {0.49f, 0.090f, 0.160f, 0.265f, 0.010f, 0.010f, -0.008f},
    {0.51f, 0.085f, 0.155f, 0.255f, -0.010f, -0.008f, 0.010f},
    {0.50f, 0.095f, 0.165f, 0.270f, 0.000f, 0.006f, 0.006f},
    {0.49f, 0.088f, 0.158f, 0.260f, 0.012f, -0.010f, -0.006f},
    {0.51f, 0.092f, 0.162f, 0.268f, -0.012f, 0.008f, -0.010f},
    {0.50f, 0.082f, 0.150f, 0.250f, 0.006f, -0.006f, 0.008f},
    {0.50f, 0.098f, 0.168f, 0.272f, -0.006f, 0.010f, 0.004f},
}};

constexpr int kSegmentsPerCubic = 16;

// A well-mixed 32-bit hash (the finaliser of MurmurHash3), so neighbouring edges differ.
uint32_t Mix32(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

// The wavy cut of one edge: the magnitude's classic cut moved, resized and leant by amounts drawn
// from the edge's own hash, with stronger shoulder waves. Bounds keep the head inside 0.32…0.68
// and the reach, and the shoulders' waves under 0.03 of the edge.
ConnectorCut WavyCut(const ConnectorCut& base, uint32_t seed, uint32_t edgeKey) {
    uint32_t h = Mix32(seed ^ Mix32(edgeKey + 0x9E3779B9u));
    auto unit = [&h] { // −1…1
        h = Mix32(h + 0x6D2B79F5u);
        return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
    };
    ConnectorCut cut = base;
    cut.centre = 0.5f + 0.04f * unit();
    cut.head = std::clamp(base.head + 0.012f * unit(), 0.110f, 0.138f);
    cut.neck = std::clamp(base.neck + 0.012f * unit(), 0.055f, 0.090f);
    cut.height = std::clamp(base.height + 0.03f * unit(), 0.20f, 0.27f);
    cut.lean = 0.02f * unit();
    cut.wobbleIn = 0.026f * unit();
    cut.wobbleOut = 0.026f * unit();
    return cut;
}

ShapePoint Mix(ShapePoint a, ShapePoint b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Appends the cubic from `p0` (already in `out`) through controls c1, c2 to p3.
void AppendCubic(std::vector<ShapePoint>& out, ShapePoint p0, ShapePoint c1, ShapePoint c2, ShapePoint p3) {
    for (int i = 1; i <= kSegmentsPerCubic; ++i) {
        const float t = static_cast<float>(i) / kSegmentsPerCubic;
        const ShapePoint a = Mix(p0, c1, t), b = Mix(c1, c2, t), c = Mix(c2, p3, t);
        const ShapePoint d = Mix(a, b, t), e = Mix(b, c, t);
        out.push_back(i == kSegmentsPerCubic ? p3 : Mix(d, e, t));
    }
}

// The connector of one magnitude bulging towards +y; the sign is applied by the caller.
std::vector<ShapePoint> ConnectorProfile(const ConnectorCut& cut) {
    const float h = cut.height;
    const ShapePoint start{0, 0}, end{1, 0};
    const ShapePoint neckL{cut.centre - cut.neck, 0}, neckR{cut.centre + cut.neck, 0};
    const ShapePoint headL{cut.centre - cut.head, 0.6f * h}, headR{cut.centre + cut.head, 0.6f * h};
    const ShapePoint top{cut.centre + cut.lean, h};
    // The neck pinches inwards before the head swells; shoulders leave the edge along the same
    // tangent so the cut has no kink.
    const ShapePoint upL{neckL.x + 0.02f, 0.3f * h}, upR{neckR.x - 0.02f, 0.3f * h};
    const ShapePoint inL = Mix(neckL, upL, -0.15f), inR = Mix(neckR, upR, -0.15f);
    std::vector<ShapePoint> out{start};
    out.reserve(6 * kSegmentsPerCubic + 1);
    AppendCubic(out, start, {0.35f * neckL.x, cut.wobbleIn}, inL, neckL);
    AppendCubic(out, neckL, upL, {headL.x, 0.4f * h}, headL);
    AppendCubic(out, headL, {headL.x, 0.85f * h}, {top.x - 0.6f * cut.head, h}, top);
    AppendCubic(out, top, {top.x + 0.6f * cut.head, h}, {headR.x, 0.85f * h}, headR);
    AppendCubic(out, headR, {headR.x, 0.4f * h}, upR, neckR);
    AppendCubic(out, neckR, inR, {neckR.x + 0.65f * (1.0f - neckR.x), cut.wobbleOut}, end);
    return out;
}

int LockValue(float lock) {
    const long rounded = std::lround(lock);
    if (rounded > 7 || rounded < -7) {
        platform::Log::Warning("PieceShape: lock value out of range, clamped to 7");
        return rounded > 0 ? 7 : -7;
    }
    return static_cast<int>(rounded);
}

// Appends an edge's curve mapped into the cell by `map`, walked forwards or backwards, without
// its last point (the next edge starts there).
template <typename Map>
void AppendEdge(std::vector<ShapePoint>& outline, const std::vector<ShapePoint>& curve, bool forwards, Map map) {
    const std::size_t n = curve.size();
    for (std::size_t i = 0; i + 1 < n; ++i) outline.push_back(map(curve[forwards ? i : n - 1 - i]));
}

} // namespace

std::vector<ShapePoint> PieceShape::EdgeCurve(int value) {
    if (value == 0) return {{0, 0}, {1, 0}};
    std::vector<ShapePoint> curve = ConnectorProfile(kCuts[static_cast<std::size_t>(std::min(std::abs(value), 7) - 1)]);
    if (value < 0) {
        for (auto& p : curve) p.y = -p.y;
    }
    return curve;
}

std::vector<ShapePoint> PieceShape::EdgeCurve(int value, PieceCut cut, uint32_t edgeKey) {
    if (value == 0 || cut.style == CutStyle::Classic) return EdgeCurve(value);
    const std::size_t index = static_cast<std::size_t>(std::min(std::abs(value), 7) - 1);
    const ConnectorCut shape =
        cut.style == CutStyle::Round ? kRoundCuts[index] : WavyCut(kCuts[index], cut.seed, edgeKey);
    std::vector<ShapePoint> curve = ConnectorProfile(shape);
    if (value < 0) {
        for (auto& p : curve) p.y = -p.y;
    }
    return curve;
}

PieceShape::PieceShape(const PieceLocks& locks) : PieceShape(locks, PieceCut{}, 0, 0) {}

PieceShape::PieceShape(const PieceLocks& locks, PieceCut cut, int posX, int posY) {
    // Every shared edge is built from the value the lower / left piece holds on it, so the two
    // neighbours flatten one identical polyline: our bottom is the lower piece's top (−w), our left
    // the left piece's right (−x).
    const auto bottom = EdgeCurve(-LockValue(locks.w), cut, EdgeKey(posX, posY - 1, false));
    const auto right = EdgeCurve(LockValue(locks.z), cut, EdgeKey(posX, posY, true));
    const auto top = EdgeCurve(LockValue(locks.y), cut, EdgeKey(posX, posY, false));
    const auto left = EdgeCurve(-LockValue(locks.x), cut, EdgeKey(posX - 1, posY, true));
    outline_.reserve(bottom.size() + right.size() + top.size() + left.size());
    AppendEdge(outline_, bottom, true, [](ShapePoint p) { return ShapePoint{p.x, p.y}; });
    AppendEdge(outline_, right, true, [](ShapePoint p) { return ShapePoint{1.0f + p.y, p.x}; });
    AppendEdge(outline_, top, false, [](ShapePoint p) { return ShapePoint{p.x, 1.0f + p.y}; });
    AppendEdge(outline_, left, false, [](ShapePoint p) { return ShapePoint{p.y, p.x}; });
}

} // namespace pellamo
