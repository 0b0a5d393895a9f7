/*
 * Opens the day's puzzle as an online room, then fetches its ranking once the server has timed it.
 * Start gets an account, opens the room, records it in the shared state and enters the board; a
 * finish event, or a time already present, leads through AskRank and Finish to the stored result
 * and OnResult. Replies arrive later through callbacks, so the room id is captured at the request
 * and compared again on arrival.
 */
#include "sync/DailyCompared.h"

#include <cstdio>

#include "catalogue/PuzzleOfTheDay.h"
#include "catalogue/ShowPuzzleTime.h"
#include "menus/CoopFlow.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessLocal.h"
#include "platform/io/WallClock.h"
#include "services/online/CoopRoom.h"
#include "services/online/OnlineClient.h"
#include "sync/OnlineSync.h"

namespace pellamo {
namespace {

struct State {
    std::string roomId;
    std::string date;
    nlohmann::json result;
    platform::Subscription finishWatch;
};

State& S() {
    static platform::ProcessLocal<State> state;
    return *state;
}

// Parsing without exceptions turns a malformed body into a discarded value, which IsBoard rejects
// because it is not an object; a failed reply becomes null.
nlohmann::json Parse(const OnlineReply& reply) {
    return reply.ok() ? nlohmann::json::parse(reply.body, nullptr, false) : nlohmann::json();
}

bool IsBoard(const nlohmann::json& board) {
    return board.is_object() && !board.contains("error") && board.contains("top");
}

// Once the server has timed the room (its finish event), the run goes on the date's board.
void FinishWhenTimed() {
    S().finishWatch = CoopRoom::OnRoomEvent.Subscribe([](const nlohmann::json& e) {
        if (e.value("kind", std::string()) == "finish") DailyCompared::AskRank();
    });
    DailyCompared::AskRank(); // finished already (the room was opened again)
}

} // namespace

std::string DailyCompared::Today() {
    const platform::LocalDateTime now = platform::WallClock::Now();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
    return text;
}

void DailyCompared::Start(Done done) {
    const auto info = PuzzleOfTheDay::GetTodayPuzzleInfo();
    // Being offline takes precedence over a missing picture when the reason is chosen.
    if (!OnlineClient::Enabled() || !info) return done(OnlineClient::Enabled() ? "picture" : "offline");
    const std::string date = Today();
    const std::string picture = info->id;
    OnlineSync::EnsureAccount([done, date, picture](std::string bearer) {
        if (bearer.empty()) return done("offline");
        const nlohmann::json body = {{"date", date}, {"picture", picture}};
        CoopRoom::OpenFrom("/v1/daily/start", body, bearer, [done, date](const std::string& error) {
            if (!error.empty()) {
                platform::Log::Warning("The daily room did not open: " + error);
                return done(error == "bad_date" ? "date" : error);
            }
            // The state must be set before FinishWhenTimed, whose immediate AskRank reads the room
            // id. Clearing the result matters as well: an earlier board would make AskRank return
            // without asking.
            S().roomId = CoopRoom::roomId();
            S().date = date;
            S().result = nullptr;
            FinishWhenTimed();
            CoopFlow::EnterBoard();
            done("");
        });
    });
}

bool DailyCompared::Active() {
    return !S().roomId.empty() && CoopRoom::InRoom() && CoopRoom::roomId() == S().roomId;
}

void DailyCompared::Finish(BoardDone done) {
    if (S().roomId.empty()) return done(nullptr);
    const std::string roomId = S().roomId;
    OnlineSync::EnsureAccount([done, roomId](std::string bearer) {
        if (bearer.empty()) return done(nullptr);
        OnlineClient::Post(
            "/v1/daily/finish", {{"roomId", roomId}},
            [done](const OnlineReply& reply) {
                if (reply.ok()) return done(Parse(reply));
                // The server's refusal as it answered it ({"error": {"code", "message"}}), or none.
                const nlohmann::json refusal = nlohmann::json::parse(reply.body, nullptr, false);
                // A refusal is passed on as an object with "error", so callers must tell it from a
                // board; anything else becomes null.
                done(refusal.is_object() && refusal.contains("error") ? refusal : nlohmann::json());
            },
            bearer);
    });
}

void DailyCompared::AskRank() {
    const std::string roomId = S().roomId;
    // Asks only for the room still open, once it has a finish time (negative means none yet), and
    // not again after a board has arrived.
    if (roomId.empty() || IsBoard(S().result) || CoopRoom::roomId() != roomId || CoopRoom::finishedTimeMs() < 0) return;
    platform::Log::Info("The server timed the daily: asking for its rank");
    Finish([roomId](const nlohmann::json& board) {
        // Another daily may have started while the request ran, or a parallel request may have
        // answered first; either way this answer is dropped and OnResult is not raised twice.
        if (S().roomId != roomId || IsBoard(S().result)) return;
        if (!IsBoard(board)) {
            // The result stays unset here, so a later AskRank can try again.
            platform::Log::Warning("The daily's rank did not come: " + (board.is_null() ? "no answer" : board.dump()));
            return;
        }
        S().result = board;
        OnResult.Invoke();
    });
}

const nlohmann::json& DailyCompared::Result() {
    return S().result;
}

const std::string& DailyCompared::Date() {
    return S().date;
}

void DailyCompared::Board(const std::string& date, BoardDone done) {
    OnlineSync::EnsureAccount([done, date](std::string bearer) {
        // Unlike Finish, this sends the request even when the bearer is empty, and a failed reply
        // reaches the callback as null.
        OnlineClient::Get(
            "/v1/daily/" + date + "/board", [done](const OnlineReply& reply) { done(Parse(reply)); }, bearer);
    });
}

std::string DailyCompared::ShareText(const std::string& date, long long timeMs) {
    // The escaped bytes are the UTF-8 middle dot and multiplication sign. Dividing by 1000.0 keeps
    // fractions: 83500 ms is passed as 83.5 s.
    return "Pellamo daily " + date + " \xC2\xB7 " + std::to_string(kSide) + " \xC3\x97 " + std::to_string(kSide) +
           " \xC2\xB7 " + ShowPuzzleTime::FormatTime(static_cast<double>(timeMs) / 1000.0);
}

} // namespace pellamo
