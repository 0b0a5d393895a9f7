/*
 * Keeps the state of the player's current room and carries it from opening to leaving.
 * StartOpening clears the way, a POST brings the room's id and token to Entered, and FetchSnapshot
 * fills the state and starts the event stream. Stream events update that state before they are
 * passed to listeners, while the player's own ops leave through a queue with one request out at a
 * time. The answers to opening, snapshot and op requests carry the generation they were sent under
 * and are ignored once it has changed. EndRoom is where a failed opening and a leave both finish.
 */
#include "services/online/CoopRoom.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/core/Time.h"
#include "services/online/OnlineClient.h"
#include "services/online/OnlineSettings.h"

namespace pellamo {
namespace {
struct State {
    CoopRoom::Phase phase = CoopRoom::Phase::None;
    std::string roomId, token, code;
    CoopRoom::Board board;
    int you = -1;
    std::vector<CoopRoom::Player> players;
    nlohmann::json pieces;
    long long finishedMs = -1;
    int listener = 0;
    long long lastEventId = 0; ///< the last event handed on; a repeat is dropped
    unsigned generation = 0;   ///< bumped by every open and leave: late answers of an earlier room are dropped
    int opCounter = 0;
};

void EndRoom();

State& S() {
    // A reset carries the generation over, one higher: a plain State{} would put it back to 0,
    // where an answer from before the reset could match again.
    static platform::ProcessLocal<State> state([](State& v) {
        const unsigned generation = v.generation + 1;
        v = State{};
        v.generation = generation;
    });
    return *state;
}

std::string RoomPath(const std::string& tail = "") {
    return "/v1/rooms/" + S().roomId + tail;
}

// Turns a failed reply into a reason id: "unavailable" when no server was reached, the body's
// error.code when there is one, and "failed" when the body is not JSON or has no such field.
std::string ErrorCode(const OnlineReply& reply) {
    if (!reply.reached()) return "unavailable";
    try {
        const auto body = nlohmann::json::parse(reply.body);
        if (body.contains("error") && body["error"].contains("code")) return body["error"]["code"].get<std::string>();
    } catch (const nlohmann::json::exception&) {}
    return "failed";
}

std::string NextOpId() {
    // Twelve hex digits of a fresh id and the running counter, so the first op ends in "-1" and
    // the next in "-2".
    return "c" + OnlineClient::NewId().substr(0, 12) + "-" + std::to_string(++S().opCounter);
}

void PublishView() {
    // A room still opening is published as an empty code with 0 players; the code goes out only
    // once the phase is InRoom.
    OnlineClient::SetRoomView({S().phase == CoopRoom::Phase::InRoom ? S().code : std::string(),
                               S().phase == CoopRoom::Phase::InRoom ? CoopRoom::PlayersPresent() : 0});
    CoopRoom::OnChanged.Invoke();
}

// Missing fields take the defaults here, but a field of the wrong type makes value() throw, which
// FetchSnapshot catches while it reads a snapshot.
CoopRoom::Player PlayerFrom(const nlohmann::json& j) {
    CoopRoom::Player p;
    p.id = j.value("id", 0);
    p.name = j.value("name", std::string());
    p.colour = j.value("colour", std::string("#808080"));
    p.left = j.value("left", false);
    return p;
}

void UpsertPlayer(const CoopRoom::Player& p) {
    // A known id is overwritten whole, so a player who left and joins again loses the left mark
    // and is not listed twice.
    for (auto& q : S().players)
        if (q.id == p.id) {
            q = p;
            return;
        }
    S().players.push_back(p);
}

nlohmann::json* PieceView(int p) {
    // Before the first snapshot the pieces are null rather than an array, and every lookup then
    // finds nothing.
    if (!S().pieces.is_array()) return nullptr;
    for (auto& q : S().pieces)
        if (q.value("p", -1) == p) return &q;
    return nullptr;
}

// Keeps the room's own view of the board and its players in step with an event, so a board laid
// later (the play scene loads after the room opened) starts from where the room is.
void TrackPieces(const std::string& kind, int player, const nlohmann::json& e) {
    // A grab or drop that lists its pieces changes just those. A drop without a list falls through
    // to the last branch, which only frees what the player held: with player 3 dropping, holders
    // of 3 become null and a holder of 5 stays.
    if (kind == "grab" && e.contains("pieces")) {
        for (const auto& p : e["pieces"])
            if (auto* q = PieceView(p.get<int>())) (*q)["holder"] = player;
    } else if (kind == "drop" && e.contains("pieces")) {
        for (const auto& p : e["pieces"])
            if (auto* q = PieceView(p.value("p", -1))) {
                (*q)["placed"] = p.value("placed", false);
                (*q)["x"] = p.value("x", 0.0);
                (*q)["y"] = p.value("y", 0.0);
                (*q)["g"] = p.value("g", p.value("p", -1));
                (*q)["onBoard"] = true;
                (*q)["holder"] = nullptr;
            }
    } else if (kind == "release" || kind == "leave" || kind == "drop") {
        for (auto& q : S().pieces)
            if (q.contains("holder") && q["holder"] == player) q["holder"] = nullptr;
    }
}

void Track(const nlohmann::json& e) {
    const std::string kind = e.value("kind", std::string());
    const int player = e.value("player", -1);
    TrackPieces(kind, player, e);
    if (kind == "join") {
        CoopRoom::Player p;
        p.id = player;
        p.name = e.value("name", std::string());
        p.colour = e.value("colour", std::string("#808080"));
        UpsertPlayer(p);
    } else if (kind == "leave") {
        // The player stays in the list and is only marked, so ColourOf still finds the colour and
        // PlayersPresent stops counting them.
        for (auto& q : S().players)
            if (q.id == player) q.left = true;
    } else if (kind == "finish") {
        S().finishedMs = e.value("timeMs", 0LL);
    }
}

void OnStreamEvent(const OnlineEvent& event) {
    nlohmann::json data;
    try {
        data = nlohmann::json::parse(event.data);
    } catch (const nlohmann::json::exception&) {
        platform::Log::Warning("Room event that is not JSON skipped");
        return;
    }
    if (!data.is_object()) return;
    const long long id = data.value("id", 0LL);
    // With 40 as the last id, events 39 and 40 are dropped and 41 is taken. An event without an id
    // reads as 0 and is passed on without moving the mark.
    if (id && id <= S().lastEventId) return; // seen already (a reconnect's overlap)
    if (id) S().lastEventId = id;
    // The room's own view is updated first, so a listener that reads players() or snapshotPieces()
    // during OnRoomEvent already sees the event's effect.
    Track(data);
    CoopRoom::OnRoomEvent.Invoke(data);
    PublishView();
}

void TakeSnapshot(const nlohmann::json& snap) {
    // The "room" object is required, and at() throws without it; the other fields fall back to
    // defaults. FetchSnapshot catches the exception.
    const auto& room = snap.at("room");
    S().board.picture = room.value("picture", std::string());
    S().board.columns = room.value("columns", 0);
    S().board.rows = room.value("rows", 0);
    S().board.seed = room.value("seed", 0);
    // A room without a code (a daily of one's own, an expired code) keeps the one it had.
    if (const auto code = room.find("code"); code != room.end() && code->is_string()) S().code = *code;
    // A room not finished has no time (null, or no field at all).
    S().finishedMs = room.contains("timeMs") && room["timeMs"].is_number() ? room["timeMs"].get<long long>() : -1;
    // Without a "you" field the id from the create or join answer stays.
    S().you = snap.value("you", S().you);
    S().players.clear();
    if (snap.contains("players"))
        for (const auto& p : snap["players"]) S().players.push_back(PlayerFrom(p));
    S().pieces = snap.value("pieces", nlohmann::json::array());
    // Ties the stream to this snapshot: Listen asks for events after this id, and OnStreamEvent
    // drops those up to it, which the pieces and players above already contain.
    S().lastEventId = room.value("lastEventId", 0LL);
}

void Listen() {
    // A Resync comes through here with a stream already open. The old one is closed first,
    // otherwise two streams would feed OnStreamEvent.
    if (S().listener) OnlineClient::Unlisten(S().listener);
    S().listener = OnlineClient::Listen(RoomPath("/events"), std::to_string(S().lastEventId), OnStreamEvent, S().token);
}

// Reads the snapshot, then (on the first one) opens the room and its stream.
void FetchSnapshot(unsigned generation, CoopRoom::Opened opened) {
    OnlineClient::Get(
        RoomPath(),
        [generation, opened = std::move(opened)](const OnlineReply& reply) {
            if (S().generation != generation) return;
            if (!reply.ok()) {
                platform::Log::Warning("Room snapshot failed: " + reply.error);
                if (opened) {
                    // The room is ended before the callback runs, so the callback finds phase None
                    // and may start another opening itself.
                    EndRoom();
                    opened(ErrorCode(reply));
                }
                return;
            }
            try {
                TakeSnapshot(nlohmann::json::parse(reply.body));
            } catch (const std::exception& e) {
                platform::Log::Warning(std::string("Room snapshot unreadable: ") + e.what());
                if (opened) {
                    EndRoom();
                    opened("failed");
                }
                return;
            }
            // The phase changes before PublishView, which would otherwise still report no room,
            // and the listeners are told only after the state is complete.
            S().phase = CoopRoom::Phase::InRoom;
            Listen();
            PublishView();
            CoopRoom::OnSnapshot.Invoke();
            if (opened) opened("");
        },
        S().token);
}

// The answer of create or join: the room's id, code and this player's token.
void Entered(unsigned generation, const OnlineReply& reply, CoopRoom::Opened opened) {
    // Leaving or opening another room in the meantime has changed the generation, so this answer
    // must not write its id and token over the newer state.
    if (S().generation != generation) return;
    if (!reply.ok()) {
        const std::string code = ErrorCode(reply);
        platform::Log::Warning("Could not open the room: " + code);
        EndRoom();
        if (opened) opened(code);
        return;
    }
    try {
        const auto j = nlohmann::json::parse(reply.body);
        S().roomId = j.at("roomId").get<std::string>();
        S().token = j.at("token").get<std::string>();
        S().code = j.at("code").get<std::string>();
        // The id, token and code must be there as strings or the opening fails; the player's id
        // may be missing and is then -1 until the snapshot names it.
        S().you = j.at("player").value("id", -1);
    } catch (const std::exception&) {
        platform::Log::Warning("The server's room answer is unreadable");
        EndRoom();
        if (opened) opened("failed");
        return;
    }
    FetchSnapshot(generation, std::move(opened));
}

// Declared ahead because EndRoom empties the op queue, whose types and storage are defined further
// down.
std::deque<struct PendingOp>& Queue();
struct OpPacing;
OpPacing& Pacing();
void ClearOps();

// Returns to an empty state but keeps two numbers running: the generation goes up by one, so
// answers still on their way are ignored, and the op counter goes on from where it was. The
// listener has to be closed before the state is replaced, since its handle is stored there.
void EndRoom() {
    ClearOps();
    if (S().listener) OnlineClient::Unlisten(S().listener);
    const unsigned generation = S().generation + 1;
    const int counter = S().opCounter;
    S() = State{};
    S().generation = generation;
    S().opCounter = counter;
    PublishView();
}

// Returns false, after answering "offline", when there is no server to ask. Otherwise any room
// that is open or opening is left first, so callers must read the generation after this call: from
// 4 inside a room, Leave makes it 5 and the increment below 6.
bool StartOpening(const CoopRoom::Opened& opened) {
    if (!OnlineClient::Enabled()) {
        if (opened) opened("offline");
        return false;
    }
    if (S().phase != CoopRoom::Phase::None) CoopRoom::Leave();
    S().phase = CoopRoom::Phase::Opening;
    ++S().generation;
    return true;
}

// The player's ops go one at a time, in order: a grab is answered before its moves and drop are
// sent. One the server turns away for the rate limit is sent again, with the same op id, once
// the limit's window has passed; moves of a piece waiting behind one another keep only the last.
struct PendingOp {
    nlohmann::json body;
    std::function<void(const OnlineReply&)> done;
};

// The front op stays in the queue while its request is out and is removed when answered, which
// lets a rate-limited op be sent again with an unchanged body.
std::deque<PendingOp>& Queue() {
    static platform::ProcessLocal<std::deque<PendingOp>> queue;
    return *queue;
}

struct OpPacing {
    // True while the front op's request is out; SendOp uses it to tell which moves may still be
    // rewritten.
    bool inFlight = false;
    // The earliest realtimeSinceStartup at which the next op may go out.
    double notBefore = 0.0;
};

OpPacing& Pacing() {
    static platform::ProcessLocal<OpPacing> pacing;
    return *pacing;
}

constexpr double kRateLimitPause = 0.3;

// The pacing is reset with the queue, because the answer of an op still out is ignored by
// generation and would never lower inFlight itself.
void ClearOps() {
    Queue().clear();
    Pacing() = OpPacing{};
}

// Does nothing while an op is out, the queue is empty, the player is in no room or the pause still
// runs, so it may be called at any moment.
void SendFront() {
    if (Pacing().inFlight || Queue().empty() || !CoopRoom::InRoom()) return;
    if (platform::Time::realtimeSinceStartup() < Pacing().notBefore) return;
    // Raised before the request is made, so a SendOp or Pump before the answer cannot send the
    // same front op twice.
    Pacing().inFlight = true;
    const unsigned generation = S().generation;
    OnlineClient::Post(
        RoomPath("/ops"), Queue().front().body,
        [generation](const OnlineReply& reply) {
            // Returns before touching inFlight, which by now may belong to an op of a newer room.
            if (S().generation != generation) return;
            Pacing().inFlight = false;
            if (Queue().empty()) return;
            if (reply.status == 429) {
                // The op stays at the front: turned away at 12.0, it goes out again at the first
                // Pump or SendOp from 12.3 on.
                Pacing().notBefore = platform::Time::realtimeSinceStartup() + kRateLimitPause;
                return; // the same op again, from Pump
            }
            // Taken out of the queue before SendFront, which sends whatever is in front. The
            // callback comes last because it may queue further ops or leave the room.
            PendingOp op = std::move(Queue().front());
            Queue().pop_front();
            // A 409 reaches the callback like the other refusals but is not logged. An op that
            // reached no server is also removed here, not sent again.
            if (!reply.ok() && reply.status != 409) platform::Log::Warning("Room op refused: " + ErrorCode(reply));
            SendFront();
            if (op.done) op.done(reply);
        },
        S().token);
}

// Outside a room the op is discarded and `done` is not called.
void SendOp(nlohmann::json op, std::function<void(const OnlineReply&)> done = nullptr) {
    if (!CoopRoom::InRoom()) return;
    auto& queue = Queue();
    // Only a move that has not been sent may be rewritten. With one move out and nothing behind it
    // the size is 1, not above 1, so a new move is appended; the next move of that piece then
    // overwrites the appended one. Looking only at the back keeps a move from slipping ahead of a
    // later drop or grab.
    const bool waitingMove = queue.size() > (Pacing().inFlight ? 1u : 0u) && queue.back().body["kind"] == "move";
    if (op["kind"] == "move" && waitingMove && queue.back().body["piece"] == op["piece"]) {
        queue.back().body["x"] = op["x"];
        queue.back().body["y"] = op["y"];
        return;
    }
    op["opId"] = NextOpId();
    queue.push_back({std::move(op), std::move(done)});
    SendFront();
}
} // namespace

void CoopRoom::Create(const Board& board, Opened opened) {
    if (!StartOpening(opened)) return;
    const unsigned generation = S().generation;
    // Set after StartOpening, whose Leave would wipe it, and available from board() until the
    // snapshot replaces it.
    S().board = board;
    OnlineClient::Post(
        "/v1/rooms",
        {{"picture", board.picture},
         {"columns", board.columns},
         {"rows", board.rows},
         {"seed", board.seed},
         {"requireConnection", true}},
        [generation, opened = std::move(opened)](const OnlineReply& reply) { Entered(generation, reply, opened); });
}

void CoopRoom::OpenFrom(const std::string& path, const nlohmann::json& body, const std::string& bearer, Opened opened) {
    if (!StartOpening(opened)) return;
    const unsigned generation = S().generation;
    // The bearer serves this one request; the snapshot, stream and ops use the token that the
    // answer brings.
    OnlineClient::Post(
        path, body,
        [generation, opened = std::move(opened)](const OnlineReply& reply) { Entered(generation, reply, opened); },
        bearer);
}

std::string CoopRoom::roomId() {
    return S().roomId;
}

void CoopRoom::Join(const std::string& typed, Opened opened) {
    // Checked before StartOpening, so a mistyped code does not cost the player the room they are
    // in.
    const std::string code = NormaliseCode(typed);
    if (code.empty()) {
        platform::Log::Info("A room code has six letters and digits");
        if (opened) opened("not_found");
        return;
    }
    if (!StartOpening(opened)) return;
    const unsigned generation = S().generation;
    OnlineClient::Post(
        "/v1/rooms/join", {{"code", code}},
        [generation, opened = std::move(opened)](const OnlineReply& reply) { Entered(generation, reply, opened); });
}

void CoopRoom::Pump() {
    // Without this call an op held back by the rate limit would wait until the player's next op.
    SendFront();
}

void CoopRoom::Leave() {
    if (S().phase == Phase::None) return;
    // Sent before EndRoom, which erases the room id and token it needs. A room whose create or
    // join is still unanswered has no id yet, so nothing is sent for it.
    if (!S().roomId.empty()) OnlineClient::Post(RoomPath("/leave"), nlohmann::json::object(), nullptr, S().token);
    EndRoom();
}

void CoopRoom::Resync() {
    // Keeps the current generation, so ops already on their way still get their answers.
    if (InRoom()) FetchSnapshot(S().generation, nullptr);
}

// "ab2-c d3" becomes "AB2CD3". "abc1de" gives "", because 1 is not in the alphabet, and so does a
// code of five or seven characters.
std::string CoopRoom::NormaliseCode(const std::string& typed) {
    std::string code;
    for (const char c : typed) {
        if (c == ' ' || c == '-') continue;
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // strchr also matches the terminating zero, so a zero character has to be refused
        // separately.
        if (!std::strchr(kCodeAlphabet, up) || up == '\0') return {};
        code += up;
    }
    return code.size() == kCodeLength ? code : std::string();
}

CoopRoom::Phase CoopRoom::phase() {
    return S().phase;
}
const std::string& CoopRoom::code() {
    return S().code;
}
const CoopRoom::Board& CoopRoom::board() {
    return S().board;
}
int CoopRoom::you() {
    return S().you;
}
const std::vector<CoopRoom::Player>& CoopRoom::players() {
    return S().players;
}
int CoopRoom::PlayersPresent() {
    return static_cast<int>(
        std::count_if(S().players.begin(), S().players.end(), [](const Player& p) { return !p.left; }));
}
std::string CoopRoom::ColourOf(int id) {
    for (const auto& p : S().players)
        if (p.id == id) return p.colour;
    return "#808080";
}
const nlohmann::json& CoopRoom::snapshotPieces() {
    return S().pieces;
}
long long CoopRoom::finishedTimeMs() {
    return S().finishedMs;
}
std::string CoopRoom::ShareLink() {
    const auto& addresses = OnlineSettings::Addresses();
    // Uses the first configured address, whichever copy requests go to at the moment.
    return (addresses.empty() ? std::string() : addresses.front()) + "/join/" + S().code;
}

void CoopRoom::Grab(int piece, std::function<void(const std::string&)> answered) {
    if (!InRoom()) {
        // Counts as granted, so a board played without a room can use the same path; SendOp would
        // give no answer at all.
        if (answered) answered(""); // nothing to ask
        return;
    }
    SendOp({{"kind", "grab"}, {"piece", piece}}, [answered = std::move(answered)](const OnlineReply& reply) {
        if (answered) answered(reply.ok() ? std::string() : ErrorCode(reply));
    });
}

void CoopRoom::Move(int piece, float x, float y) {
    SendOp({{"kind", "move"}, {"piece", piece}, {"x", x}, {"y", y}});
}

void CoopRoom::Drop(int piece, float x, float y, std::function<void(const std::string&)> answered) {
    SendOp({{"kind", "drop"}, {"piece", piece}, {"x", x}, {"y", y}},
           [answered = std::move(answered)](const OnlineReply& reply) {
               if (answered) answered(reply.ok() ? std::string() : ErrorCode(reply));
           });
}

void CoopRoom::Release(int piece) {
    // Waits its turn behind the moves already queued, so the lease is not given back before they
    // are sent.
    SendOp({{"kind", "release"}, {"piece", piece}});
}

} // namespace pellamo
