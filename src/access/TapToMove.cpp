#include "access/TapToMove.h"

#include "access/AccessibilitySettings.h"
#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "handling/JigsawPuzzleGroup.h"
#include "menus/UiParts.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "shell/BackKey.h"
#include "shell/MySounds.h"

namespace pellamo {
namespace {

using platform::Vector2;
using State = JigsawPuzzlePart::State;

constexpr float kMarkScale = 1.5f;
constexpr platform::Color kMarkColor{1.0f, 0.84f, 0.2f, 0.95f};

platform::Ref<TapToMove>& Current() {
    static platform::ProcessLocal<platform::Ref<TapToMove>> current;
    return *current;
}

// The screen pixel (origin top-left) of a world point, as pointers are fed.
Vector2 ToScreen(Vector2 world) {
    return platform::Screen::WorldToScreen(world);
}

bool Liftable(const JigsawPuzzlePart& part) {
    const State s = part.state();
    return s != State::Home && s != State::Moving && s != State::Hidden;
}

} // namespace

TapToMove* TapToMove::Instance() {
    return Current().Get();
}

void TapToMove::Awake() {
    Current() = this;
}

void TapToMove::OnDestroy() {
    if (Current().Get() == this) Current().Reset();
}

bool TapToMove::IsLifted(const JigsawPuzzlePart& part) const {
    const JigsawPuzzlePart* lifted = lifted_.Get();
    if (!lifted) return false;
    if (lifted == &part) return true;
    return lifted->puzzleGroup && lifted->puzzleGroup.Get() == part.puzzleGroup.Get();
}

bool TapToMove::PieceTapped(JigsawPuzzlePart& part, Vector2 world) {
    if (!AccessibilitySettings::TapToMove() || carrying_) return false;
    if (IsLifted(part)) {
        // A board of turned pieces turns a lifted piece by a tap on it; elsewhere the tap sets
        // it down again.
        if (part.puzzleControl && part.puzzleControl->RotatesPieces()) return false;
        SetDown();
        return true;
    }
    if (lifted_ && !part.dock) {
        BoardTapped(world); // a tap on a loose piece is a tap on the board under it
        return true;
    }
    if (Liftable(part)) Lift(part);
    return true;
}

void TapToMove::BoardTapped(Vector2 world) {
    if (!AccessibilitySettings::TapToMove() || carrying_ || !lifted_) return;
    JigsawPuzzlePart& part = *lifted_;
    const Vector2 from = part.node().position().xy();
    platform::Log::Info("TapToMove: carrying " + part.PuzzlePartName());
    ShowMark(false);
    lifted_.Reset();
    carry_ = StartSequence(Carry(from, world));
}

void TapToMove::TrayTapped() {
    if (lifted_ && !carrying_) SetDown();
}

void TapToMove::Lift(JigsawPuzzlePart& part) {
    ShowMark(false);
    lifted_ = &part;
    ShowMark(true);
    MySounds::PlayClip(std::string(), "Toggle", 1.0f);
    platform::Log::Info("TapToMove: lifted " + part.PuzzlePartName());
}

void TapToMove::SetDown() {
    if (!lifted_) return;
    platform::Log::Info("TapToMove: set down " + lifted_->PuzzlePartName());
    ShowMark(false);
    lifted_.Reset();
}

// A ring in the accent colour over the lifted piece's cell, so the choice is plain to see.
void TapToMove::ShowMark(bool shown) {
    if (!shown) {
        if (mark_) platform::Node::Destroy(mark_.Get());
        mark_.Reset();
        return;
    }
    if (!lifted_) return;
    // A bright plate behind the piece, wider than its tabs, so it glows around the whole shape.
    const platform::Vector2 cell = lifted_->node().rect().size();
    platform::Node& mark = ui::AnchoredChild(lifted_->node(), "Lifted Mark", {0.5f, 0.5f}, cell * kMarkScale);
    mark.SetAsFirstSibling();
    ui::Rounded(mark, static_cast<int>(cell.x * 0.3f), kMarkColor);
    mark_ = mark;
}

void TapToMove::Update() {
    if (lifted_ && (!Liftable(*lifted_) || !AccessibilitySettings::TapToMove())) SetDown();
    // Back sets a lifted piece down instead of leaving the board.
    if (lifted_ && BackKey::WentDown()) {
        BackKey::Consume();
        SetDown();
    }
}

// Presses where the piece is, moves to the tapped point over a few frames and lets go there.
platform::Sequence TapToMove::Carry(Vector2 from, Vector2 to) {
    carrying_ = true;
    using platform::PointerPhase;
    platform::Input::InjectPointer(kCarryPointerId, PointerPhase::Down, ToScreen(from));
    co_await platform::NextFrame();
    for (int i = 1; i <= kCarryFrames; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(kCarryFrames);
        platform::Input::InjectPointer(kCarryPointerId, PointerPhase::Move, ToScreen(from + (to - from) * k));
        co_await platform::NextFrame();
    }
    platform::Input::InjectPointer(kCarryPointerId, PointerPhase::Up, ToScreen(to));
    co_await platform::NextFrame();
    carrying_ = false;
}

} // namespace pellamo
