#include "board/CoopBoardLink.h"

#include <cmath>
#include <cstdlib>

#include "board/JigsawPuzzleControl.h"
#include "board/JigsawPuzzlePart.h"
#include "board/SharedBoard.h"
#include "handling/JigsawPuzzleGroup.h"
#include "handling/PieceDragEvents.h"
#include "handling/PuzzlePartDock.h"
#include "handling/PuzzlePartDragHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "services/online/CoopRoom.h"

namespace pellamo {
namespace {
using State = JigsawPuzzlePart::State;

// A holder's colour, halfway to white so the picture still shows through.
platform::Color32 Tint(const std::string& hex) {
    unsigned long v = 0x808080;
    if (hex.size() == 7 && hex[0] == '#') v = std::strtoul(hex.c_str() + 1, nullptr, 16);
    auto half = [](unsigned long c) { return static_cast<uint8_t>((255 + (c & 0xff)) / 2); };
    return {half(v >> 16), half(v >> 8), half(v), 255};
}

constexpr platform::Color32 kWhite{255, 255, 255, 255};
constexpr double kSettleSeconds = 0.6; // a dock flight lasts 0.2 s
constexpr double kRetryPause = 0.5;    // seconds before a refused put-down is asked again
} // namespace

void CoopBoardLink::Start() {
    if (!CoopRoom::InRoom() || !board) return;
    // Keyed on the room's id: a daily of one's own has no code, and its board links all the same.
    roomId_ = CoopRoom::roomId();
    platform::Log::Info(CoopRoom::code().empty() ? std::string("The board is a room's without a code")
                                                 : "The board is room " + CoopRoom::code() + "'s");
    subscriptions_.push_back(PieceDragEvents::Began.Subscribe([this](JigsawPuzzlePart& p) { OnGrab(p); }));
    subscriptions_.push_back(PieceDragEvents::Moved.Subscribe([this](JigsawPuzzlePart& p) { OnMove(p); }));
    subscriptions_.push_back(PieceDragEvents::Released.Subscribe([this](JigsawPuzzlePart& p) { OnRelease(p); }));
    subscriptions_.push_back(CoopRoom::OnRoomEvent.Subscribe([this](const nlohmann::json& e) { OnEvent(e); }));
    subscriptions_.push_back(CoopRoom::OnSnapshot.Subscribe([this] {
        if (loaded_) ApplyView();
    }));
    // The room's board is laid once the drop-down has put every piece in the trays.
    subscriptions_.push_back(board->onPuzzleLoaded.Subscribe([this] {
        // The last pieces are still flying into their trays: the room's view is laid once they sit.
        viewDueAt_ = platform::Time::time() + kSettleSeconds;
    }));
}

void CoopBoardLink::Update() {
    if (roomId_.empty()) return;
    if (viewDueAt_ >= 0.0 && platform::Time::time() >= viewDueAt_) {
        viewDueAt_ = -1.0;
        loaded_ = true;
        ApplyView();
    }
    CoopRoom::Pump();
    RetryDue();
    if (!homeLater_.empty()) {
        const std::set<int> waiting = std::move(homeLater_);
        homeLater_.clear();
        for (const int piece : waiting) MakeHome(piece, 0.3f);
    }
}

// Grab and drop again a piece this player put down while someone else held it.
void CoopBoardLink::RetryDue() {
    const double now = platform::Time::realtimeSinceStartup();
    for (auto it = retries_.begin(); it != retries_.end();) {
        if (it->second > now) {
            ++it;
            continue;
        }
        const int id = it->first;
        it = retries_.erase(it);
        JigsawPuzzlePart* part = Part(id);
        if (!part || holders_.count(id) || part->state() == State::Docked) continue;
        const platform::Vector2 cell = part->state() == State::Home ? platform::Vector2{static_cast<float>(part->posX),
                                                                                        static_cast<float>(part->posY)}
                                                                    : CellOf(*part);
        CoopRoom::Grab(id, [this, id](const std::string& refusal) { RetryIfHeld(id, refusal); });
        CoopRoom::Drop(id, cell.x, cell.y, [this, id](const std::string& refusal) {
            if (refusal != "lease_held") RetryIfHeld(id, refusal); // a held grab already asks again
        });
    }
}

void CoopBoardLink::OnDestroy() {
    subscriptions_.clear();
    if (roomId_.empty() || CoopRoom::roomId() != roomId_) return;
    SharedBoard::Set(std::nullopt);
    CoopRoom::Leave();
}

bool CoopBoardLink::Ready() const {
    return loaded_ && board && CoopRoom::InRoom();
}

int CoopBoardLink::PieceId(const JigsawPuzzlePart& part) const {
    return part.posY * (board ? board->columnCount() : 0) + part.posX;
}

platform::Vector2 CoopBoardLink::CellOf(const JigsawPuzzlePart& part) const {
    const platform::Vector2 local = board->node().InverseTransformPoint(part.node().position()).xy();
    const platform::Vector2 origin = board->GetPuzzlePartAnchoredHomePos(0, 0);
    const platform::Vector2 size = board->GetPuzzlePartSize();
    return {(local.x - origin.x) / size.x, (local.y - origin.y) / size.y};
}

JigsawPuzzlePart* CoopBoardLink::Part(int piece) const {
    const int columns = board ? board->columnCount() : 0;
    if (columns <= 0 || piece < 0) return nullptr;
    return board->puzzleParts(piece % columns, piece / columns);
}

void CoopBoardLink::OnGrab(JigsawPuzzlePart& part) {
    if (!Ready()) return;
    const int id = PieceId(part);
    refused_.erase(id);
    if (holders_.count(id)) {
        // Another player has it in hand: it goes straight back.
        refused_[id] = true;
        if (PuzzlePartDragHandler* handler = part.ppDragHandler()) handler->CancelDrag();
        return;
    }
    lastMoveAt_ = platform::Time::realtimeSinceStartup();
    const platform::Ref<JigsawPuzzlePart> held(&part);
    CoopRoom::Grab(id, [this, id, held](const std::string& refusal) {
        if (refusal.empty() || !held) return;
        PuzzlePartDragHandler* handler = held->ppDragHandler();
        if (handler && handler->IsDragging()) {
            platform::Log::Info("Another player holds piece " + std::to_string(id));
            refused_[id] = true;
            handler->CancelDrag();
            return;
        }
        // Let go before the answer came: the piece lies where this player put it, so the room is
        // asked again once the holder may have let go (a piece someone placed comes home anyway).
        RetryIfHeld(id, refusal);
    });
}

void CoopBoardLink::OnMove(JigsawPuzzlePart& part) {
    if (!Ready() || refused_.count(PieceId(part))) return;
    const double now = platform::Time::realtimeSinceStartup();
    if (now - lastMoveAt_ < moveInterval) return;
    lastMoveAt_ = now;
    const platform::Vector2 cell = CellOf(part);
    CoopRoom::Move(PieceId(part), cell.x, cell.y);
}

void CoopBoardLink::OnRelease(JigsawPuzzlePart& part) {
    if (!Ready()) return;
    const int id = PieceId(part);
    if (refused_.erase(id)) return;
    const PuzzlePartDock* dock = part.dock.Get();
    if (dock && dock->isDockInitialized && dock->IsInsideDockControl(part.node().position().xy())) {
        CoopRoom::Release(id); // back into the tray
        return;
    }
    const platform::Vector2 cell = CellOf(part);
    CoopRoom::Drop(id, cell.x, cell.y, [this, id](const std::string& refusal) { RetryIfHeld(id, refusal); });
}

// A put-down the room did not take because the lease was gone (it ran out while the op waited, or
// someone else held the piece) is asked again shortly; one the room placed itself needs nothing.
void CoopBoardLink::RetryIfHeld(int id, const std::string& refusal) {
    if (refusal == "lease_held" || refusal == "lease_lost" || refusal == "unavailable")
        retries_[id] = platform::Time::realtimeSinceStartup() + kRetryPause;
}

void CoopBoardLink::OnEvent(const nlohmann::json& e) {
    if (!Ready()) return; // the view laid at load covers what came before
    const std::string kind = e.value("kind", std::string());
    const int player = e.value("player", -1);
    const bool mine = player == CoopRoom::you();
    if (kind == "grab" && !mine) {
        if (e.contains("pieces"))
            for (const auto& p : e["pieces"]) SetHolder(p.get<int>(), player);
    } else if (kind == "move" && !mine) {
        MoveRemote(e.value("g", -1), e.value("x", 0.0f), e.value("y", 0.0f));
    } else if (kind == "drop") {
        if (e.contains("pieces"))
            for (const auto& p : e["pieces"]) ApplyPiece(p, 0.3f);
    } else if (kind == "release" || kind == "leave") {
        for (auto it = holders_.begin(); it != holders_.end();) {
            if (it->second != player) {
                ++it;
                continue;
            }
            if (JigsawPuzzlePart* part = Part(it->first)) part->SetColor(kWhite);
            it = holders_.erase(it);
        }
    } else if (kind == "finish") {
        // Everyone's finish shows the room's time, measured by the server.
        board->PuzzlePlayTimeSecsNew = static_cast<double>(e.value("timeMs", 0LL)) / 1000.0;
    }
}

void CoopBoardLink::ApplyView() {
    for (auto& [piece, player] : holders_)
        if (JigsawPuzzlePart* part = Part(piece)) part->SetColor(kWhite);
    holders_.clear();
    const nlohmann::json& pieces = CoopRoom::snapshotPieces();
    if (!pieces.is_array()) return;
    for (const auto& p : pieces) {
        ApplyPiece(p, 0.01f);
        if (p.contains("holder") && p["holder"].is_number() && p["holder"].get<int>() != CoopRoom::you())
            SetHolder(p.value("p", -1), p["holder"].get<int>());
    }
    if (CoopRoom::finishedTimeMs() >= 0)
        board->PuzzlePlayTimeSecsNew = static_cast<double>(CoopRoom::finishedTimeMs()) / 1000.0;
}

void CoopBoardLink::ApplyPiece(const nlohmann::json& piece, float duration) {
    const int id = piece.value("p", -1);
    if (piece.value("placed", false)) {
        MakeHome(id, duration);
        return;
    }
    if (piece.value("onBoard", true) && piece.contains("x"))
        MoveRemote(id, piece.value("x", 0.0f), piece.value("y", 0.0f));
    if (JigsawPuzzlePart* part = Part(id); part && holders_.erase(id)) part->SetColor(kWhite);
}

void CoopBoardLink::SetHolder(int piece, int player) {
    JigsawPuzzlePart* part = Part(piece);
    if (!part || part->state() == State::Home) return;
    holders_[piece] = player;
    part->SetColor(Tint(CoopRoom::ColourOf(player)));
    // This player's hand lets go of a piece someone else was granted.
    if (PuzzlePartDragHandler* handler = part->ppDragHandler(); handler && handler->IsDragging()) {
        refused_[piece] = true;
        handler->CancelDrag();
    }
}

// A piece of someone else's lies loose on the board: it follows them there. Pieces in this
// player's trays stay in the trays (tinted while held), as trays are each player's own.
void CoopBoardLink::MoveRemote(int piece, float x, float y) {
    JigsawPuzzlePart* part = Part(piece);
    if (!part || part->state() != State::AtTargetPoint || part->puzzleGroup) return;
    PuzzlePartDragHandler* handler = part->ppDragHandler();
    if (!handler || handler->IsDragging() || !board->movingRoot) return;
    const platform::Vector2 origin = board->GetPuzzlePartAnchoredHomePos(0, 0);
    const platform::Vector2 size = board->GetPuzzlePartSize();
    const platform::Vector3 world = board->node().TransformPoint(
        platform::Vector3(platform::Vector2{origin.x + x * size.x, origin.y + y * size.y}));
    handler->GoToTargetPoint(0.1f, board->movingRoot->InverseTransformPoint(world).xy(), State::AtTargetPoint);
}

void CoopBoardLink::MakeHome(int piece, float duration) {
    JigsawPuzzlePart* part = Part(piece);
    if (!part || part->state() == State::Home) return;
    if (holders_.erase(piece)) part->SetColor(kWhite);
    PuzzlePartDragHandler* handler = part->ppDragHandler();
    if (!handler) return;
    JigsawPuzzleGroup* group = part->puzzleGroup.Get();
    // Never a second flight over one still running (home, into a tray): it goes home after it.
    if ((handler->isMoving && !handler->IsDragging()) || (group && group->isMoving)) {
        homeLater_.insert(piece);
        return;
    }
    if (handler->IsDragging()) handler->CancelDrag(false); // it flies home from the finger
    if (group) group->GoToHome(duration);
    else handler->GoToHome(duration);
}

} // namespace pellamo
