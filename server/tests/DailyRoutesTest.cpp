// The compared daily through real copies: one picture per date for everyone, dates only while
// they exist somewhere on Earth, and a leaderboard ordered by the times the server measured.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <thread>

#include "daily/DailyRules.h"
#include "support/OnlineEngines.h"

namespace {

using nlohmann::json;
using pellamo::server::DailyRules;
using pellamo::test::OnlineEngines;

// The current UTC date moved by offsetHours, which may be negative. The buffer holds the ten
// characters of a date and the terminating zero.
std::string UtcDate(long long offsetHours) {
    const std::time_t t = std::time(nullptr) + offsetHours * 3600;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char out[11];
    std::strftime(out, sizeof out, "%Y-%m-%d", &tm);
    return out;
}

// A date begins first at UTC+14, 14 hours before its UTC midnight, and ends last at UTC-12, 36
// hours after it. That makes a window of 50 hours, closed at the start and open at the end, and
// the cases sit one millisecond to either side of both edges.
TEST(DailyRulesTest, ADateIsPlayableWhileItIsADaySomewhereOnEarth) {
    const long long day = *DailyRules::DayNumber("2027-01-02");
    constexpr long long kHour = 3600000;
    // DayNumber counts days from 1970-01-01, so multiplying by a day's milliseconds gives Unix
    // time: day 20820 becomes 1798848000000.
    const long long midnight = day * 24 * kHour; // 2027-01-02 00:00 UTC
    struct Case {
        long long nowMs;
        bool playable;
    } cases[] = {
        {midnight - 14 * kHour - 1, false}, // not yet begun even at UTC+14
        {midnight - 14 * kHour, true},      {midnight + 12 * kHour, true},
        {midnight + 36 * kHour - 1, true}, // still the 2nd at UTC-12
        {midnight + 36 * kHour, false},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyRules::IsPlayableNow("2027-01-02", c.nowMs), c.playable) << c.nowMs;
    // In order: no leap year, no such month, a one-digit month, the right length without dashes, a
    // letter in the day, and nothing at all. The check after the loop shows that 29 February
    // passes in a leap year.
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-02", "20270102xx", "2027-01-0a", ""})
        EXPECT_FALSE(DailyRules::DayNumber(bad)) << bad;
    EXPECT_TRUE(DailyRules::DayNumber("2028-02-29"));
}

// GoogleTest builds a new fixture object for each test, so each one starts its own engines. The
// copy argument of the helpers picks which server copy gets the request, which lets a test spread
// its players over several.
class DailyRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        PELLAMO_NEED_ONLINE_ENGINES();
        // A test solves a board in a fraction of a second, faster than a player may.
        OnlineEngines::Options options;
        options.serverArgs = {"--limit-scale", "10"};
        engines_ = std::make_unique<OnlineEngines>(options);
    }
    httplib::Client Client(size_t copy) {
        httplib::Client c(engines_->ServerUrl(copy));
        c.set_read_timeout(10, 0);
        return c;
    }
    std::string NewDevice(size_t copy) {
        auto r = Client(copy).Post("/v1/accounts", "{}", "application/json");
        const json j = json::parse(r->body);
        // Joined with a dot, the form that Accounts::Authenticate splits again.
        return j["deviceId"].get<std::string>() + "." + j["secret"].get<std::string>();
    }
    static httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }
    // Every piece grabbed and dropped on its home, `pauseMs` before the last drop.
    void Solve(size_t copy, const json& run, int pauseMs) {
        auto client = Client(copy);
        const std::string path = "/v1/rooms/" + run["roomId"].get<std::string>() + "/ops";
        const auto headers = Bearer(run["token"]);
        const int side = run["columns"];
        // Piece p belongs in column p % side and row p / side: on 8 columns, piece 10 goes to (2,
        // 1). The same side serves for the rows, so this solves square boards only. A failed
        // ASSERT leaves Solve but not the test that called it.
        for (int p = 0; p < side * side; ++p) {
            const std::string id = std::to_string(p);
            auto grab = client.Post(path, headers, json{{"opId", "g" + id}, {"kind", "grab"}, {"piece", p}}.dump(),
                                    "application/json");
            ASSERT_EQ(grab->status, 200) << grab->body;
            // Pausing before the last drop stretches the measured time by a known minimum, as the
            // board is not complete until that drop.
            if (p == side * side - 1) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            const json drop = {{"opId", "d" + id}, {"kind", "drop"}, {"piece", p}, {"x", p % side}, {"y", p / side}};
            auto dropped = client.Post(path, headers, drop.dump(), "application/json");
            ASSERT_EQ(dropped->status, 200) << dropped->body;
        }
    }
    std::unique_ptr<OnlineEngines> engines_;
};

TEST_F(DailyRoutesTest, TwoPlayersGetOnePuzzleAndTheBoardFollowsTheServersTimes) {
    // The UTC date stays playable for 12 hours after it ends, so a run that crosses midnight UTC
    // still passes.
    const std::string today = UtcDate(0);
    const std::string slow = NewDevice(0), quick = NewDevice(1);
    auto start = [&](size_t copy, const std::string& device, const char* picture, const char* name) {
        // The timeMs here and in the finish calls is bait: if the server used it, the time checks
        // at the end would fail.
        const json body = {{"date", today}, {"picture", picture}, {"name", name}, {"timeMs", 1}};
        auto r = Client(copy).Post("/v1/daily/start", Bearer(device), body.dump(), "application/json");
        EXPECT_EQ(r->status, 201) << r->body;
        return json::parse(r->body);
    };
    const json slowRun = start(0, slow, "Animals/cat", "Slow");
    const json quickRun = start(1, quick, "Sea/wave", "Quick"); // the date's picture is already fixed
    EXPECT_EQ(quickRun["picture"], "Animals/cat");
    EXPECT_EQ(quickRun["seed"], slowRun["seed"]);
    EXPECT_EQ(quickRun["columns"], 8);

    // Finishing before the last piece is home is refused; a time sent along is never read.
    auto early = Client(0).Post("/v1/daily/finish", Bearer(slow), json{{"roomId", slowRun["roomId"]}}.dump(),
                                "application/json");
    EXPECT_EQ(early->status, 409);

    Solve(0, slowRun, 400);
    // Quick's run was opened before Slow began to solve, yet must come out faster. The expected
    // order therefore holds only if the wait between start and the first move is not counted.
    Solve(1, quickRun, 0);
    json board;
    // Quick finishes last on purpose: board keeps the last reply, which must list both runs and
    // give Quick's own rank under "you".
    for (const auto& [device, run, copy] : {std::tuple{slow, slowRun, 0}, std::tuple{quick, quickRun, 1}}) {
        const json body = {{"roomId", run["roomId"]}, {"timeMs", 5}};
        auto r =
            Client(static_cast<size_t>(copy)).Post("/v1/daily/finish", Bearer(device), body.dump(), "application/json");
        ASSERT_EQ(r->status, 200) << r->body;
        board = json::parse(r->body);
    }
    ASSERT_EQ(board["top"].size(), 2u);
    EXPECT_EQ(board["top"][0]["name"], "Quick");
    EXPECT_EQ(board["top"][1]["name"], "Slow");
    // The pause alone accounts for 400 ms, so neither 1 nor 5 from the requests could pass here.
    EXPECT_GE(board["top"][1]["timeMs"].get<long long>(), 400);
    EXPECT_LT(board["top"][0]["timeMs"], board["top"][1]["timeMs"]);
    EXPECT_EQ(board["you"]["rank"], 1); // the last asker was Quick

    // Anyone's run is theirs alone; the board reads without an account.
    auto stolen = Client(0).Post("/v1/daily/finish", Bearer(slow), json{{"roomId", quickRun["roomId"]}}.dump(),
                                 "application/json");
    EXPECT_EQ(stolen->status, 404);
    // Sent without an Authorization header, and to one copy, though the two runs were finished on
    // different ones.
    auto open = Client(1).Get("/v1/daily/" + today + "/board");
    ASSERT_EQ(open->status, 200);
    EXPECT_EQ(json::parse(open->body)["top"].size(), 2u);
}

TEST_F(DailyRoutesTest, DatesNowhereOnEarthAreRefused) {
    const std::string device = NewDevice(0);
    // Shifts of 48 hours lie outside the window at any time of day. With 24 the test would depend
    // on the clock, since yesterday is playable until 12:00 UTC and tomorrow from 10:00 UTC. The
    // last two are a day that does not exist and a text that is no date.
    for (const std::string& date : {UtcDate(-48), UtcDate(48), std::string("2027-02-30"), std::string("soon")}) {
        const json body = {{"date", date}, {"picture", "Animals/cat"}};
        auto r = Client(0).Post("/v1/daily/start", Bearer(device), body.dump(), "application/json");
        EXPECT_EQ(r->status, 400) << date << ": " << r->body;
    }
}

} // namespace
