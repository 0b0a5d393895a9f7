#pragma once
// PlayerSession: the real game on the automation channel, driven only as a player drives it: taps
// on what `state` shows, drags of pieces from the trays to their homes, a tray scrolled by a
// swipe, the Back key. Nodes are found by name; nothing is set behind the game's back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"

class PlayerSession : public GameProcess {
public:
    using Json = nlohmann::json;

    /// One piece as `state` shows it.
    struct Piece {
        int x = 0, y = 0;
        std::string state;
        bool dock = false;
        double cx = 0, cy = 0, hx = 0, hy = 0;
        bool Home() const { return state == "Home"; }
    };

    /// Starts the headless game on `data` (English, seed `seed`), with `extra` flags after those;
    /// standard error goes beside `data`, into `stderrName` (default: the folder's name + "-err.txt").
    explicit PlayerSession(const std::filesystem::path& data, const std::vector<std::string>& extra = {}, int seed = 3,
                           const std::string& stderrName = {})
            : GameProcess(Args(data, extra, seed),
                          data.parent_path() /
                              (stderrName.empty() ? data.filename().string() + "-err.txt" : stderrName),
                          {{"LSAN_OPTIONS", "detect_leaks=0"}}) {}

    Json State() { return Command("state"); }
    std::string Scene() { return State()["scene"]; }
    void Wait(double seconds) { Command("wait " + std::to_string(seconds)); }

    /// The first active node that `match` accepts (null JSON when none).
    Json Find(const std::function<bool(const Json&)>& match) {
        const Json state = State();
        for (const Json& n : state["nodes"])
            if (match(n)) return n;
        return nullptr;
    }
    Json Named(const std::string& name) {
        return Find([&](const Json& n) { return n["name"] == name; });
    }
    static std::pair<double, double> Centre(const Json& node) {
        const Json& r = node["rect"];
        return {r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2};
    }
    void TapAt(double x, double y) { Command(Line("tap %.1f %.1f", x, y)); }
    /// Taps the middle of `node`'s rectangle, then lets `seconds` of game time pass.
    void Tap(const Json& node, double seconds) {
        ASSERT_TRUE(node.is_object()) << "nothing to tap";
        const auto [x, y] = Centre(node);
        TapAt(x, y);
        Wait(seconds);
    }
    /// Polls until the active scene is `name` (false after about ten seconds).
    bool WaitForScene(const std::string& name) {
        for (int i = 0; i < 40; ++i) {
            if (Scene() == name) return true;
            Wait(0.25);
        }
        return false;
    }

    /// The first start's terms dialog, accepted by a tap.
    void AcceptTerms() {
        Wait(1);
        ASSERT_EQ(Scene(), "Main Menu");
        Tap(Named("Accept Button"), 1.0);
        ASSERT_EQ(State()["dialogs"], Json::array()) << "the terms are still open";
    }
    /// A menu large button ("Button Discover", "Button Category", "Button My_Puzzles").
    void OpenView(const std::string& button) { Tap(Named(button), 1.0); }
    /// The menu tile `match` accepts (null JSON when none is on screen).
    Json Tile(const std::function<bool(const Json& tile)>& match) {
        return Find([&](const Json& n) {
            if (!n.contains("tile")) return false;
            const double y = n["rect"][1].get<double>();
            return y > 150 && y < 1600 && match(n["tile"]);
        });
    }
    /// Opens the category tile named `category` from the Categories view.
    void OpenCategory(const std::string& category) {
        OpenView("Button Category");
        Tap(Tile([&](const Json& t) { return t["category"] == true && t["id"] == category; }), 1.0);
    }

    /// Taps the puzzle tile, then plays it as PlayFromDifficulty does.
    void PlayTile(const Json& tile, int side) {
        ASSERT_TRUE(tile.is_object()) << "no such tile";
        Tap(tile, 1.5);
        ASSERT_TRUE(WaitForScene("Scene Select Dificulty"));
        PlayFromDifficulty(side);
    }
    /// On the difficulty screen: a started or finished puzzle continues (side 0) or starts over
    /// at `side`; a new one takes `side`. Then Continue, and the drop-down into the trays.
    void PlayFromDifficulty(int side) {
        if (side > 0 && Difficulty()["face"] != "select") Tap(Named("Start Over"), 1.0);
        if (Difficulty()["face"] == "select") ChooseSize(side);
        for (int attempt = 0; attempt < 5 && Scene() != "Scene Play"; ++attempt) {
            Tap(Named("Continue Button"), 0.75);
        }
        ASSERT_TRUE(WaitForScene("Scene Play"));
        Wait(side * side > 64 ? 10 : 7);
    }
    /// The difficulty strip swiped until "Size side" is in view, then tapped.
    void ChooseSize(int side) {
        for (int attempt = 0; attempt < 14; ++attempt) {
            const Json state = State();
            Json size, panel;
            for (const Json& n : state["nodes"]) {
                if (n["name"] == "Size " + std::to_string(side)) size = n;
                if (n["name"] == "Select Difficulty Panel") panel = n;
            }
            ASSERT_TRUE(size.is_object() && panel.is_object()) << "no size " << side;
            const auto [sx, sy] = Centre(size);
            const auto [px, py] = Centre(panel);
            const double width = state["window"][0].get<double>();
            if (sx > 0.15 * width && sx < 0.85 * width) {
                TapAt(sx, sy);
                Wait(1.0);
                if (Difficulty()["piecesPerSide"] == side) return;
                continue;
            }
            const double step = sx > px ? -250 : 250;
            Command(Line("drag %.1f %.1f %.1f %.1f 30", px, py, px + step, py));
            Wait(0.8);
        }
        FAIL() << "size " << side << " was not reached";
    }
    /// The `difficulty` answer of the difficulty control (null JSON when none).
    Json Difficulty() {
        const Json node = Find([](const Json& n) { return n.contains("difficulty"); });
        return node.is_null() ? Json() : node["difficulty"];
    }

    std::vector<Piece> Pieces() { return PiecesOf(State()); }
    static std::vector<Piece> PiecesOf(const Json& state) {
        std::vector<Piece> pieces;
        for (const Json& n : state["nodes"]) {
            if (!n.contains("piece")) continue;
            const Json& p = n["piece"];
            pieces.push_back(
                {p["x"], p["y"], p["state"], p["dock"], p["center"][0], p["center"][1], p["home"][0], p["home"][1]});
        }
        return pieces;
    }
    static const Piece* PieceAt(const std::vector<Piece>& pieces, int x, int y) {
        for (const Piece& p : pieces)
            if (p.x == x && p.y == y) return &p;
        return nullptr;
    }
    /// Drags from (x0, y0) to (x1, y1) and lets the piece settle.
    void DragPiece(double x0, double y0, double x1, double y1) {
        Command(Line("drag %.2f %.2f %.2f %.2f 8", x0, y0, x1, y1));
        Command("frames 20");
    }
    /// Scrolls the tray at height `y` by `step` pixels and holds still before lifting, so it
    /// does not glide on.
    void ScrollTray(double y, double step) {
        const double mid = State()["window"][0].get<double>() / 2;
        const double x0 = mid - step / 2, x1 = mid + step / 2;
        Command(Line("down -1 %.1f %.1f", x0, y));
        for (int k = 1; k <= 8; ++k) Command(Line("move -1 %.1f %.1f", x0 + (x1 - x0) * k / 8, y));
        Command("frames 6");
        Command(Line("up -1 %.1f %.1f", x1, y));
        Command("frames 4");
    }
    /// Brings the piece of cell (x, y) into view in its tray when it waits in one; answers it.
    bool BringIntoView(int x, int y, Piece& out) {
        for (int attempt = 0; attempt < 60; ++attempt) {
            const std::vector<Piece> pieces = Pieces();
            const Piece* p = PieceAt(pieces, x, y);
            if (!p) return false;
            const double width = State()["window"][0].get<double>();
            if (p->cx >= 0.05 * width && p->cx <= 0.95 * width) {
                out = *p;
                return true;
            }
            if (!p->dock) {
                Command("frames 10");
                continue;
            }
            ScrollTray(p->cy, std::clamp(width / 2 - p->cx, -0.7 * width, 0.7 * width));
        }
        return false;
    }
    /// One step of solving: drags one piece home (border first, then beside placed ones), or
    /// scrolls a tray towards one, or lets flying pieces land. Answers false once every piece is
    /// home; `moves` counts the drags.
    bool SolveStep(int& moves) {
        const Json state = State();
        const std::vector<Piece> pieces = PiecesOf(state);
        if (pieces.empty()) return false;
        const double width = state["window"][0].get<double>();
        std::set<std::pair<int, int>> home;
        int side = 0;
        for (const Piece& p : pieces) {
            side = std::max({side, p.x + 1, p.y + 1});
            if (p.Home()) home.insert({p.x, p.y});
        }
        if (home.size() == pieces.size()) return false;
        auto placeable = [&](const Piece& p) {
            if (p.Home() || p.state == "Moving") return false;
            if (p.x == 0 || p.y == 0 || p.x == side - 1 || p.y == side - 1) return true;
            return home.count({p.x - 1, p.y}) + home.count({p.x + 1, p.y}) + home.count({p.x, p.y - 1}) +
                       home.count({p.x, p.y + 1}) >
                   0;
        };
        const Piece* nearest = nullptr;
        for (const Piece& p : pieces) {
            if (!placeable(p)) continue;
            if (p.cx >= 0.05 * width && p.cx <= 0.95 * width) {
                DragPiece(p.cx, p.cy, p.hx, p.hy);
                ++moves;
                return true;
            }
            if (p.dock && (!nearest || std::abs(p.cx - width / 2) < std::abs(nearest->cx - width / 2))) nearest = &p;
        }
        if (!nearest) Command("frames 10"); // pieces still flying
        else ScrollTray(nearest->cy, std::clamp(width / 2 - nearest->cx, -0.7 * width, 0.7 * width));
        return true;
    }
    /// The pieces not home, for a failure message.
    std::string PiecesLeft() {
        std::string left;
        for (const Piece& p : Pieces())
            if (!p.Home())
                left += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + " " + p.state + " at " +
                        std::to_string(int(p.cx)) + "," + std::to_string(int(p.cy)) + ")";
        return left;
    }
    /// Drags every piece home, border first, then beside placed ones, scrolling the trays when
    /// none such is in view. Answers the number of drags.
    int SolveBoard() {
        int moves = 0;
        for (int steps = 0; steps < 3000; ++steps)
            if (!SolveStep(moves)) return moves;
        const Json state = State();
        ADD_FAILURE() << "the board was not solved:" << PiecesLeft() << " ads " << state["ads"].dump() << " dialogs "
                      << state["dialogs"].dump();
        return moves;
    }

    static std::string Line(const char* format, double a, double b, double c = 0, double d = 0) {
        char line[160];
        std::snprintf(line, sizeof line, format, a, b, c, d);
        return line;
    }

private:
    static std::vector<std::string> Args(const std::filesystem::path& data, const std::vector<std::string>& extra,
                                         int seed) {
        std::vector<std::string> args{"--headless", "--control", "--seed",     std::to_string(seed),
                                      "--lang",     "en",        "--data-dir", data.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
};
