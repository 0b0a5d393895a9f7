/*
 * Applies one drop to a RoomBoard in memory and reports which pieces changed; storing them is left
 * to the caller. JudgeDrop moves the dropped group, then lets a Judge alternate between sending it
 * home and joining it to a neighbour. Pieces that go home are queued, and LockIn works through
 * that queue to pull in loose neighbours. The board must hold its pieces indexed by id, since ids
 * serve directly as indexes.
 */
#include "rooms/DropJudge.h"

#include <algorithm>
#include <array>
#include <set>

#include "board/rules/PieceRules.h"

namespace pellamo::server {
namespace {

// Ids run row by row: on a board 8 wide, piece 10 belongs at column 2, row 1.
rules::Cell CellOf(const RoomBoard& b, int p) {
    return {p % b.columns, p / b.columns};
}

// Cells outside the frame give nullptr, so callers may ask for all four neighbours of a border
// piece.
const RoomPiece* At(const RoomBoard& b, rules::Cell c) {
    if (c.x < 0 || c.y < 0 || c.x >= b.columns || c.y >= b.rows) return nullptr;
    return &b.pieces[static_cast<size_t>(c.y * b.columns + c.x)];
}

rules::Point PointOf(const RoomPiece& piece) {
    return {static_cast<float>(piece.x), static_cast<float>(piece.y)};
}

bool CanGoHome(const RoomBoard& b, const RoomPiece& piece) {
    const rules::Cell c = CellOf(b, piece.p);
    const bool near = rules::IsNearHome(PointOf(piece), {static_cast<float>(c.x), static_cast<float>(c.y)}, 1.0f, 1.0f);
    if (!near) return false;
    const bool connected = rules::IsEdgeOrNextToPlaced(c, b.columns, b.rows, [&b](rules::Cell n) {
        const RoomPiece* other = At(b, n);
        return other && other->placed;
    });
    return rules::CanGoHome(near, b.requireConnection, connected);
}

// A lease that ends exactly at nowMs is already over. It need not know who is dropping, because
// JudgeDrop clears the dropped group's holder first.
bool HeldByAnother(const RoomPiece& piece, long long nowMs) {
    return piece.holder >= 0 && piece.leaseUntilMs > nowMs;
}

// Returns a copy of the ids, so callers can change g or positions while they walk it.
std::vector<int> Members(const RoomBoard& b, int g) {
    std::vector<int> out;
    for (const RoomPiece& piece : b.pieces)
        if (piece.g == g) out.push_back(piece.p);
    return out;
}

class Judge {
public:
    Judge(RoomBoard& b, long long nowMs) : b_(b), now_(nowMs) {}

    // Snaps each member exactly onto its cell and queues it for LockIn, so small offsets do not
    // remain.
    void Place(int g) {
        for (int p : Members(b_, g)) {
            RoomPiece& piece = b_.pieces[static_cast<size_t>(p)];
            const rules::Cell c = CellOf(b_, p);
            piece.x = c.x;
            piece.y = c.y;
            piece.placed = true;
            piece.onBoard = true;
            placedQueue_.push_back(p);
            changed_.insert(p);
        }
    }

    // One fitting member is enough: a group's pieces keep their spacing, so the others are about
    // as close to home.
    bool GroupCanGoHome(int g) const {
        for (int p : Members(b_, g))
            if (CanGoHome(b_, b_.pieces[static_cast<size_t>(p)])) return true;
        return false;
    }

    // The first neighbour of any member lying in its right place: the group moves onto its
    // frame and the two become one (the lower group id stays).
    bool JoinOnce(int& g) {
        const std::vector<int> members = Members(b_, g);
        for (int p : members) {
            const RoomPiece& mine = b_.pieces[static_cast<size_t>(p)];
            const rules::Cell mc = CellOf(b_, p);
            for (const RoomPiece& other : b_.pieces) {
                if (other.g == g || other.placed || !other.onBoard || HeldByAnother(other, now_)) continue;
                const rules::Cell oc = CellOf(b_, other.p);
                if (!rules::LieCloseAsNeighbours(mc, PointOf(mine), oc, PointOf(other), {1.0f, 1.0f}, 1.0f)) continue;
                // Where the neighbour's group has the board's corner. A neighbour of cell (3, 2)
                // lying at (5.25, 4) gives (2.25, 2), so our piece of cell (2, 2) moves to (4.25,
                // 4).
                const double baseX = other.x - oc.x;
                const double baseY = other.y - oc.y;
                const int merged = std::min(g, other.g);
                // Copied because the loop below rewrites other.g through q; comparing with other.g
                // itself would miss later members.
                const int otherGroup = other.g;
                for (RoomPiece& q : b_.pieces) {
                    if (q.g != g && q.g != otherGroup) continue;
                    if (q.g == g) {
                        const rules::Cell qc = CellOf(b_, q.p);
                        q.x = baseX + qc.x;
                        q.y = baseY + qc.y;
                    }
                    q.g = merged;
                    changed_.insert(q.p);
                }
                // The caller's g follows the merge. Returning at once matters too, since the
                // member list is now out of date.
                g = merged;
                return true;
            }
        }
        return false;
    }

    // Loose neighbours of every piece placed, lying on their own homes, follow it home.
    void LockIn() {
        // Place adds to this queue, so one piece going home can set off a chain. It ends because
        // placed pieces are skipped.
        while (!placedQueue_.empty()) {
            const int p = placedQueue_.back();
            placedQueue_.pop_back();
            const rules::Cell c = CellOf(b_, p);
            const std::array<rules::Cell, 4> around{{{c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x, c.y + 1}}};
            for (const rules::Cell& n : around) {
                const RoomPiece* other = At(b_, n);
                if (!other || other->placed || !other->onBoard || HeldByAnother(*other, now_)) continue;
                if (GroupCanGoHome(other->g)) Place(other->g);
            }
        }
    }

    std::vector<int> Changed() const { return {changed_.begin(), changed_.end()}; }
    void Touch(int p) { changed_.insert(p); }

private:
    RoomBoard& b_;
    long long now_;
    std::vector<int> placedQueue_;
    std::set<int> changed_;
};

} // namespace

// The piece must be a valid id of the board; it is not checked here.
DropOutcome JudgeDrop(RoomBoard& board, int piece, double x, double y, long long nowMs) {
    Judge judge(board, nowMs);
    int g = board.pieces[static_cast<size_t>(piece)].g;
    const rules::Cell lead = CellOf(board, piece);
    for (int p : Members(board, g)) {
        RoomPiece& q = board.pieces[static_cast<size_t>(p)];
        const rules::Cell c = CellOf(board, p);
        // Members keep their cell distance to the dropped piece: with the lead of cell (2, 1) at
        // (5.5, 3), the piece of cell (3, 1) lands at (6.5, 3).
        q.x = x + (c.x - lead.x);
        q.y = y + (c.y - lead.y);
        q.onBoard = true;
        q.holder = -1;
        q.leaseUntilMs = 0;
        judge.Touch(p);
    }
    DropOutcome out;
    // A join can bring the group next to more neighbours or onto its home: look again, at most
    // once per piece.
    for (size_t round = 0; round <= board.pieces.size(); ++round) {
        if (judge.GroupCanGoHome(g)) {
            judge.Place(g);
            out.placed = true;
            break;
        }
        if (!judge.JoinOnce(g)) break;
    }
    judge.LockIn();
    out.changed = judge.Changed();
    return out;
}

bool IsBoardComplete(const RoomBoard& board) {
    // all_of is true for an empty list, so a board without pieces is ruled out first.
    return !board.pieces.empty() &&
           std::all_of(board.pieces.begin(), board.pieces.end(), [](const RoomPiece& p) { return p.placed; });
}

} // namespace pellamo::server
