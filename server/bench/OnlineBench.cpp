// Online figures on real engines started here (PostgreSQL, Redis, two server copies):
//   - op → event latency: a move posted to one copy until a reader on the other copy has it,
//     median and p99 (and on the same copy, for comparison), and until all 20 readers of a full
//     room spread over both copies have it;
//   - ops per second one copy takes: one room with 8 players, and 8 rooms at once;
//   - fail-over: a reader's copy killed while ops flow; the gap until it reads again on the other.
// `make bench-online` (ARGS="--ops 4000" for more samples).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RoomClient.h"
#include "support/OnlineEngines.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;
using pellamo::test::EventReader;
using pellamo::test::OnlineEngines;
using pellamo::test::Player;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

// A keep-alive client per player, as a game holds one.
struct Sender {
    explicit Sender(const Player& p) : player(p), client(p.url) {
        client.set_tcp_nodelay(true);
        client.set_keep_alive(true);
    }
    int Op(const json& op) {
        auto r = client.Post(("/v1/rooms/" + player.roomId + "/ops").c_str(),
                             {{"Authorization", "Bearer " + player.token}}, op.dump(), "application/json");
        return r ? r->status : 0;
    }
    Player player;
    httplib::Client client;
};

// Arrival times of events by id, stamped the moment the reader parses them.
struct ArrivalReader {
    ArrivalReader(const std::string& url, const Player& p) : reader(url, p) {}
    EventReader reader;
};

void Latency(OnlineEngines& engines, int ops, const char* label, size_t readerCopy) {
    Player ann = Player::Create(engines.ServerUrl(0), 6, 6);
    Player bo = Player::Join(engines.ServerUrl(readerCopy), ann.code);
    Sender s(ann);
    s.Op({{"opId", "g"}, {"kind", "grab"}, {"piece", 7}});
    EventReader reader(engines.ServerUrl(readerCopy), bo);
    reader.WaitFor([](const auto& e) { return e.size() >= 3; });
    std::vector<double> samples;
    for (int i = 0; i < ops; ++i) {
        const size_t before = reader.Events().size();
        const auto start = Clock::now();
        if (s.Op({{"opId", "m" + std::to_string(i)}, {"kind", "move"}, {"piece", 7}, {"x", 1.0}, {"y", 1.0}}) != 200)
            continue;
        if (!reader.WaitFor([before](const auto& e) { return e.size() > before; }, std::chrono::seconds(5))) continue;
        samples.push_back(Ms(Clock::now() - start));
    }
    std::printf("op -> event %-26s median %.2f ms  p99 %.2f ms  (%zu ops)\n", label, Percentile(samples, 0.5),
                Percentile(samples, 0.99), samples.size());
}

// A full room: 20 players reading, half on each copy; one moves. Op until every reader has it.
void FanOut(OnlineEngines& engines, int ops) {
    Player host = Player::Create(engines.ServerUrl(0), 6, 6);
    std::vector<Player> players{host};
    for (int i = 1; i < 20; ++i)
        players.push_back(Player::Join(engines.ServerUrl(static_cast<size_t>(i % 2)), host.code));
    std::vector<std::unique_ptr<EventReader>> readers;
    for (size_t i = 0; i < players.size(); ++i)
        readers.push_back(std::make_unique<EventReader>(engines.ServerUrl(i % 2), players[i]));
    for (auto& r : readers) r->WaitFor([](const auto& e) { return e.size() >= 20; });
    Sender s(host);
    s.Op({{"opId", "g"}, {"kind", "grab"}, {"piece", 7}});
    std::vector<double> samples;
    for (int i = 0; i < ops; ++i) {
        const auto start = Clock::now();
        const long long target = 22 + i; // 20 joins, the grab, then this move
        if (s.Op({{"opId", "m" + std::to_string(i)}, {"kind", "move"}, {"piece", 7}, {"x", 1.0}, {"y", 1.0}}) != 200)
            continue;
        bool all = true;
        for (auto& r : readers)
            all = all && r->WaitFor([target](const auto& e) { return !e.empty() && e.back().id >= target; },
                                    std::chrono::seconds(5));
        if (all) samples.push_back(Ms(Clock::now() - start));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::printf("op -> event at all 20 readers of a room (2 copies): median %.2f ms  p99 %.2f ms  (%zu ops)\n",
                Percentile(samples, 0.5), Percentile(samples, 0.99), samples.size());
}

double Throughput(OnlineEngines& engines, int rooms, int playersPerRoom, double seconds) {
    std::vector<Player> players;
    for (int r = 0; r < rooms; ++r) {
        Player host = Player::Create(engines.ServerUrl(0), 6, 6);
        players.push_back(host);
        for (int i = 1; i < playersPerRoom; ++i) players.push_back(Player::Join(engines.ServerUrl(0), host.code));
    }
    std::atomic<long long> done{0};
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < players.size(); ++i) {
        threads.emplace_back([&, i] {
            Sender s(players[i]);
            const int piece = static_cast<int>(i % static_cast<size_t>(playersPerRoom));
            s.Op({{"opId", "g"}, {"kind", "grab"}, {"piece", piece}});
            for (long long n = 0; Clock::now() < until; ++n)
                if (s.Op({{"opId", "m" + std::to_string(n)},
                          {"kind", "move"},
                          {"piece", piece},
                          {"x", 1.0},
                          {"y", 1.0}}) == 200)
                    ++done;
        });
    }
    for (std::thread& t : threads) t.join();
    return static_cast<double>(done) / seconds;
}

void FailOver(OnlineEngines& engines) {
    Player ann = Player::Create(engines.ServerUrl(1), 6, 6);
    Player bo = Player::Join(engines.ServerUrl(1), ann.code);
    Sender s(ann);
    s.Op({{"opId", "g"}, {"kind", "grab"}, {"piece", 7}});
    std::atomic<bool> stop{false};
    std::thread mover([&] {
        for (int i = 0; !stop; ++i) {
            s.Op({{"opId", "m" + std::to_string(i)}, {"kind", "move"}, {"piece", 7}, {"x", 1.0}, {"y", 1.0}});
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    auto reader = std::make_unique<EventReader>(engines.ServerUrl(0), bo);
    reader->WaitFor([](const auto& e) { return e.size() > 50; });
    const auto killed = Clock::now();
    engines.KillServer(0);
    reader->WaitEnded(std::chrono::seconds(5));
    const long long last = reader->Events().back().id;
    const size_t seenBefore = reader->Events().size();
    reader->Stop();
    // The reader tries the other copy from its last id, as a game does.
    EventReader again(engines.ServerUrl(1), bo, last);
    again.WaitFor([](const auto& e) { return !e.empty(); });
    const double gap = Ms(Clock::now() - killed);
    stop = true;
    mover.join();
    const auto events = again.Events();
    const bool contiguous = !events.empty() && events.front().id == last + 1;
    std::printf("fail-over: reader back on the other copy %.1f ms after the kill; %zu + %zu events, %s\n", gap,
                seenBefore, events.size(), contiguous ? "no loss, no duplicate" : "A GAP OR A DUPLICATE");
    engines.StartServer(0);
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    int ops = 2000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--ops") ops = std::max(10, std::atoi(argv[i + 1]));
    const std::string why = OnlineEngines::WhyUnavailable();
    if (!why.empty()) {
        std::fprintf(stderr, "online bench: %s\n", why.c_str());
        return 1;
    }
    OnlineEngines engines({2, {"--limit-scale", "100000", "--threads", "96", "--db-pool", "16"}});
    std::printf("machine: %u hardware threads; engines on loopback, PostgreSQL fsync off\n",
                std::thread::hardware_concurrency());
    Latency(engines, ops, "(across copies)", 1);
    Latency(engines, ops, "(same copy)", 0);
    FanOut(engines, std::max(10, ops / 4));
    std::printf("ops/s on one copy, one room of 8 players: %.0f\n", Throughput(engines, 1, 8, 3.0));
    std::printf("ops/s on one copy, 8 rooms of 8 players:  %.0f\n", Throughput(engines, 8, 8, 3.0));
    FailOver(engines);
    return 0;
}
