#pragma once
// GroupFixture: the handling scene with helpers to lay pieces loose on the board and to build,
// drag and check groups. Pieces are laid out at their home cell shifted by kShift (well away from
// home, still on the board), so they join each other but never go home by accident.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HandlingFixture.h"
#include "handling/JigsawPuzzleGroup.h"

namespace handlingtest {

using pellamo::JigsawPuzzleGroup;

class GroupTest : public HandlingTest {
protected:
    static constexpr Vector2 kShift{-300.0f, 0.0f};

    /// World point of cell (x, y)'s home.
    Vector2 Home(int x, int y) const {
        return board->node().TransformPoint(platform::Vector3(board->GetPuzzlePartAnchoredHomePos(x, y))).xy();
    }

    /// Drags piece (x, y) out of its dock and drops it at `pos`; waits until any flight is over.
    void Drop(JigsawPuzzlePart& p, Vector2 pos) {
        Grab(p);
        DragTo(p, pos, 20);
        Release(p, pos);
        world.RunFor(0.4);
    }

    /// Builds a group from `cells` (the first laid loose, each next dropped `error` off its exact
    /// place) at `shift` from home; answers the group.
    JigsawPuzzleGroup& MakeGroup(const std::vector<std::pair<int, int>>& cells, Vector2 shift,
                                 Vector2 error = {9.0f, -7.0f}) {
        Drop(Part(cells[0].first, cells[0].second), Home(cells[0].first, cells[0].second) + shift);
        for (std::size_t i = 1; i < cells.size(); ++i)
            Drop(Part(cells[i].first, cells[i].second), Home(cells[i].first, cells[i].second) + shift + error);
        JigsawPuzzleGroup* group = Part(cells[0].first, cells[0].second).puzzleGroup.Get();
        EXPECT_NE(group, nullptr);
        return *group;
    }

    /// Drags the group of `p` by pressing `p` at its pivot and moving it by `by`, then releases.
    void DragGroup(JigsawPuzzlePart& p, Vector2 by, platform::IDropHandler* target = nullptr) {
        const Vector2 to = WorldPos(p.node()) + by;
        Grab(p);
        DragTo(p, to, 10);
        Release(p, to, target);
    }

    /// Every live group under the surface.
    std::vector<JigsawPuzzleGroup*> Groups() const {
        std::vector<JigsawPuzzleGroup*> live;
        for (JigsawPuzzleGroup* g : board->RootSurface().GetComponentsInChildren<JigsawPuzzleGroup>())
            if (!g->destroyRequested()) live.push_back(g);
        return live;
    }

    /// Live nodes named `name` anywhere in the scene.
    int CountNodes(const std::string& name) const {
        int n = 0;
        CountNodesUnder(board->RootSurface(), name, n);
        return n;
    }

    /// The group invariants: every piece in at most one group list, listed exactly where its
    /// group reference points and lying in that group; no group empty; one shadow copy per
    /// grouped piece and none for the others.
    void ExpectInvariants() {
        std::map<const JigsawPuzzlePart*, int> listings;
        for (JigsawPuzzleGroup* g : Groups()) {
            EXPECT_GT(g->PuzzlePartCount(), 0) << g->name() << " is empty";
            for (const auto& ref : g->puzzlePartList) {
                ASSERT_TRUE(ref) << g->name() << " lists a destroyed piece";
                ++listings[ref.Get()];
                EXPECT_EQ(ref->puzzleGroup.Get(), g) << ref->name();
                EXPECT_EQ(ref->node().parent(), &g->node()) << ref->name();
                EXPECT_EQ(ref->state(), State::Grouped) << ref->name();
            }
        }
        for (JigsawPuzzlePart* p : board->AllPuzzleParts()) {
            const bool grouped = static_cast<bool>(p->puzzleGroup);
            EXPECT_EQ(listings[p], grouped ? 1 : 0) << p->name();
            EXPECT_EQ(CountNodes(p->name() + "_Shadow"), grouped ? 1 : 0) << p->name();
        }
    }

    /// The offset of `b` from `a` equals that of their homes (the pieces fit exactly).
    void ExpectFitted(JigsawPuzzlePart& a, JigsawPuzzlePart& b) {
        const Vector2 off = WorldPos(b.node()) - WorldPos(a.node());
        const Vector2 want = Home(b.posX, b.posY) - Home(a.posX, a.posY);
        EXPECT_NEAR(off.x, want.x, 1e-2f) << a.name() << " / " << b.name();
        EXPECT_NEAR(off.y, want.y, 1e-2f) << a.name() << " / " << b.name();
    }

private:
    static void CountNodesUnder(const platform::Node& n, const std::string& name, int& count) {
        if (n.destroyRequested()) return;
        if (n.name() == name) ++count;
        for (const auto& child : n.children()) CountNodesUnder(*child, name, count);
    }
};

} // namespace handlingtest
