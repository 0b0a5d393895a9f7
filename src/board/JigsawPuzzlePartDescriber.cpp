/*
 * Describes the piece on the same node as a JSON object with its cell, state, turn, group, dock
 * and two screen points. Positions are taken in world space and converted last, so both points
 * share one coordinate system.
 */
#include "board/JigsawPuzzlePartDescriber.h"

#include "access/TapToMove.h"
#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "handling/JigsawPuzzleGroup.h"
#include "platform/core/Node.h"
#include "platform/core/Screen.h"

namespace pellamo {
namespace {

nlohmann::ordered_json ScreenPoint(platform::Vector2 world) {
    const platform::Vector2 p = platform::Screen::WorldToScreen(world);
    return nlohmann::ordered_json::array({p.x, p.y});
}

} // namespace

void JigsawPuzzlePartDescriber::DescribeState(nlohmann::ordered_json& out) const {
    const JigsawPuzzlePart* part = GetComponent<JigsawPuzzlePart>();
    // A node without a piece leaves the output untouched.
    if (!part) return;
    nlohmann::ordered_json piece;
    piece["x"] = part->posX;
    piece["y"] = part->posY;
    piece["state"] = JigsawPuzzlePart::StateName(part->state());
    piece["rotation"] = part->turn();
    if (part->puzzleGroup) piece["group"] = part->puzzleGroup->name();
    else piece["group"] = nullptr;
    piece["dock"] = static_cast<bool>(part->dock);
    piece["center"] = ScreenPoint(part->node().position().xy());
    // The home cell's centre, taken in the board rectangle's space as the snap test does.
    platform::Vector2 home = part->node().position().xy();
    if (const JigsawPuzzleControl* board = part->puzzleControl.Get())
        home = board->node().TransformPoint(board->GetPuzzlePartAnchoredHomePos(*part)).xy();
    piece["home"] = ScreenPoint(home);
    if (const TapToMove* taps = TapToMove::Instance(); taps && taps->IsLifted(*part)) piece["lifted"] = true;
    out["piece"] = std::move(piece);
}

} // namespace pellamo
