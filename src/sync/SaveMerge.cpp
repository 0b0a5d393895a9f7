#include "sync/SaveMerge.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "platform/core/MathUtil.h"

namespace pellamo {
namespace {

using PuzzleData = PuzzleSaver::PuzzleData;
using Cell = std::pair<int, int>;
constexpr int kPiece = static_cast<int>(PuzzleSaver::Kind::puzzlePart);
constexpr int kGroup = static_cast<int>(PuzzleSaver::Kind::pozzleGroup);

struct Folding {
    int n = 0;
    std::set<Cell> home;
    std::set<Cell> taken;
    bool OnGrid(const PuzzleData& e) const {
        return e.location.x >= 0 && e.location.x < n && e.location.y >= 0 && e.location.y < n;
    }
};

Cell CellOf(const PuzzleData& e) {
    return {e.location.x, e.location.y};
}

bool Finite(const PuzzleData& e) {
    return std::isfinite(e.position.x) && std::isfinite(e.position.y);
}

// A group holding a placed piece is placed whole; placing it can place a group of the other
// version that shares a piece with it, so this runs until nothing changes.
void PlaceGroupsHoldingHomePieces(Folding& f, const PuzzleSaver& a, const PuzzleSaver& b) {
    for (bool changed = true; changed;) {
        changed = false;
        for (const PuzzleSaver* version : {&a, &b})
            for (const PuzzleData& g : version->puzzlePartsMoving) {
                if (g.kind != kGroup) continue;
                const bool holdsHome = std::any_of(g.childPuzzleParts.begin(), g.childPuzzleParts.end(),
                                                   [&](const PuzzleData& c) { return f.home.count(CellOf(c)) > 0; });
                if (!holdsHome) continue;
                for (const PuzzleData& c : g.childPuzzleParts)
                    if (f.OnGrid(c) && f.home.insert(CellOf(c)).second) changed = true;
            }
    }
}

// A group's members that are on the grid and not yet listed, each once.
std::vector<PuzzleData> FreeMembers(const Folding& f, const PuzzleData& group) {
    std::vector<PuzzleData> members;
    std::set<Cell> seen;
    for (const PuzzleData& c : group.childPuzzleParts)
        if (c.kind == kPiece && f.OnGrid(c) && !f.taken.count(CellOf(c)) && seen.insert(CellOf(c)).second)
            members.push_back(c);
    return members;
}

void TakeLater(Folding& f, const PuzzleSaver& later, std::vector<PuzzleData>& out) {
    for (const PuzzleData& e : later.puzzlePartsMoving) {
        if (!Finite(e)) continue;
        if (e.kind == kPiece && f.OnGrid(e) && f.taken.insert(CellOf(e)).second) out.push_back(e);
        if (e.kind != kGroup) continue;
        PuzzleData group = e;
        group.childPuzzleParts = FreeMembers(f, e);
        // A group left with one piece is no group: that piece waits in a tray.
        if (group.childPuzzleParts.size() < 2) continue;
        for (const PuzzleData& c : group.childPuzzleParts) f.taken.insert(CellOf(c));
        out.push_back(std::move(group));
    }
}

// The earlier version fills in only what the later one left in the trays; one of its groups
// comes along only whole, since a part of it might not hang together.
void TakeEarlier(Folding& f, const PuzzleSaver& earlier, std::vector<PuzzleData>& out) {
    for (const PuzzleData& e : earlier.puzzlePartsMoving) {
        if (!Finite(e)) continue;
        if (e.kind == kPiece && f.OnGrid(e) && f.taken.insert(CellOf(e)).second) out.push_back(e);
        if (e.kind != kGroup) continue;
        PuzzleData group = e;
        group.childPuzzleParts = FreeMembers(f, e);
        if (group.childPuzzleParts.size() < 2 || group.childPuzzleParts.size() != e.childPuzzleParts.size()) continue;
        for (const PuzzleData& c : group.childPuzzleParts) f.taken.insert(CellOf(c));
        out.push_back(std::move(group));
    }
}

// Home entries by cell, each from the version that named it (the later first).
std::vector<PuzzleData> HomeEntries(const Folding& f, const PuzzleSaver& earlier, const PuzzleSaver& later) {
    std::vector<PuzzleData> home;
    std::set<Cell> written;
    const auto add = [&](const PuzzleData& e) {
        if (e.kind != kPiece || !f.OnGrid(e) || !f.home.count(CellOf(e)) || !written.insert(CellOf(e)).second) return;
        PuzzleData entry = e;
        entry.position = {0.0f, 0.0f};
        entry.childPuzzleParts.clear();
        home.push_back(std::move(entry));
    };
    for (const PuzzleSaver* v : {&later, &earlier}) {
        for (const PuzzleData& e : v->puzzlePartsAtHome) add(e);
        for (const PuzzleData& e : v->puzzlePartsMoving) {
            add(e);
            for (const PuzzleData& c : e.childPuzzleParts) add(c);
        }
    }
    // The board lists its home pieces column by column, each from the bottom up.
    std::sort(home.begin(), home.end(), [](const PuzzleData& a, const PuzzleData& b) { return CellOf(a) < CellOf(b); });
    return home;
}

} // namespace

PuzzleSaver SaveMerge::Merge(const PuzzleSaver& earlier, const PuzzleSaver& later) {
    if (!(earlier.dimention == later.dimention) || later.dimention.x != later.dimention.y) return later;
    Folding f;
    f.n = later.dimention.x;
    for (const PuzzleSaver* v : {&earlier, &later})
        for (const PuzzleData& e : v->puzzlePartsAtHome)
            if (e.kind == kPiece && f.OnGrid(e)) f.home.insert(CellOf(e));
    PlaceGroupsHoldingHomePieces(f, earlier, later);

    PuzzleSaver merged;
    merged.Name = later.Name;
    merged.dimention = later.dimention;
    merged.puzzlePartsAtHome = HomeEntries(f, earlier, later);
    f.taken = f.home;
    TakeLater(f, later, merged.puzzlePartsMoving);
    TakeEarlier(f, earlier, merged.puzzlePartsMoving);
    // Both versions of one game share their shapes; two games begun apart take the later's.
    merged.puzzlePartLocksList = later.HasUsableLocks(f.n) || !earlier.HasUsableLocks(f.n)
                                     ? later.puzzlePartLocksList
                                     : earlier.puzzlePartLocksList;
    return merged;
}

int SaveMerge::Progress(const PuzzleSaver& save) {
    const int n = save.dimention.x;
    if (n <= 0) return 0;
    const int total = n * n;
    const int home = static_cast<int>(save.puzzlePartsAtHome.size());
    int p = platform::RoundToEven(static_cast<double>(home) / static_cast<double>(total) * 100.0);
    if (p == 0 && (home > 0 || !save.puzzlePartsMoving.empty())) p = 1;
    if (p == 100 && home < total) p = 99;
    return p;
}

} // namespace pellamo
