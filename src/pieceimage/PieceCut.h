#pragma once
// PieceCut: how a board's connectors are cut. The classic cut picks one of seven fixed shapes by
// the lock's magnitude; the wavy cut varies every connector's size and place from a per-puzzle
// seed and the edge it sits on; the round cut has larger, rounder knobs. A seed and the edge's
// cell name the edge, so both pieces that share it build the identical curve.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pellamo {

enum class CutStyle : uint8_t { Classic = 0, Wavy = 1, Round = 2 };

struct PieceCut {
    CutStyle style = CutStyle::Classic;
    /// Varies the wavy cut from puzzle to puzzle; the other styles ignore it.
    uint32_t seed = 0;
    friend bool operator==(const PieceCut&, const PieceCut&) = default;
};

/// The style's stored and reported name: "classic", "wavy", "round".
std::string_view CutStyleName(CutStyle style);
/// The style of a stored name; none for any other text.
std::optional<CutStyle> CutStyleFromName(std::string_view name);
/// Every style in the order the difficulty screen offers them, the classic cut first.
std::span<const CutStyle> AllCutStyles();

/// Names one shared edge of a grid: the horizontal edge above cell (x, y), or the vertical edge
/// right of it. Both neighbours compute the same key.
uint32_t EdgeKey(int x, int y, bool vertical);

} // namespace pellamo
