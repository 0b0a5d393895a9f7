#pragma once
// TapToMove: moving pieces without dragging, for hands that find a drag hard. With the setting
// on, a tap on a waiting or loose piece lifts it (a ring and a sound); a tap on the board then
// carries it there and lets it go, so snapping, joining and going home follow the usual rules of
// a drop; a tap on a tray or on the lifted piece itself, or Back, sets it down where it was (on
// a board of turned pieces a tap on the lifted piece turns it instead).
// The carry is a real drag from the piece to the tapped point, played by a pointer of its own.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace platform {
class Node;
}

namespace pellamo {

class JigsawPuzzlePart;

class TapToMove : public platform::Component {
public:
    /// The pointer id of the carries; no finger or mouse uses it.
    static constexpr int kCarryPointerId = 29;
    /// Frames a carry takes, one pointer move each.
    static constexpr int kCarryFrames = 8;

    /// The one on the play scene (null elsewhere).
    static TapToMove* Instance();

    /// A piece took a tap (a press and release without a drag) at `world`. Answers true when the
    /// tap was taken here (the setting is on).
    bool PieceTapped(JigsawPuzzlePart& part, platform::Vector2 world);
    /// The board's table took a tap at `world`: the lifted piece goes there.
    void BoardTapped(platform::Vector2 world);
    /// A tray took a tap: the lifted piece is set down again.
    void TrayTapped();
    /// Whether `part` (or its group) is lifted now.
    bool IsLifted(const JigsawPuzzlePart& part) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Lift(JigsawPuzzlePart& part);
    void SetDown();
    void ShowMark(bool shown);
    platform::Sequence Carry(platform::Vector2 from, platform::Vector2 to);

    platform::Ref<JigsawPuzzlePart> lifted_;
    platform::Ref<platform::Node> mark_;
    platform::SequenceHandle carry_;
    bool carrying_ = false;
};

} // namespace pellamo
