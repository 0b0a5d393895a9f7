#pragma once
// RoadGame: PlayerSession with the few steps the board-button, settings and difficulty road tests
// share: a tap on a node by name, a quit that must exit cleanly, a puzzle opened from the first
// category, and a small board solved without scrolling a tray.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PlayerSession.h"

class RoadGame : public PlayerSession {
public:
    /// Starts the game headless in English on `folder`/data, standard error into `folder`/`errName`.
    explicit RoadGame(const std::filesystem::path& folder, const std::string& errName = "err.txt")
            : PlayerSession(folder / "data", {}, 3, errName) {}

    /// Taps the node called `name`, then lets `seconds` pass.
    void TapNamed(const std::string& name, double seconds) {
        const Json node = Named(name);
        ASSERT_TRUE(node.is_object()) << "no " << name << " on " << Scene();
        Tap(node, seconds);
    }
    /// Drags piece `p` (a `piece` entry of `state`) to its home.
    void DragHome(const Json& p) {
        Command("drag " + Point(p["center"][0].get<double>(), p["center"][1].get<double>()) + " " +
                Point(p["home"][0].get<double>(), p["home"][1].get<double>()) + " 20");
        Wait(0.5);
    }
    /// Quits through the game's quit path; true when it said so and exited 0.
    bool Quit() {
        const bool said = Command("quit")["quit"] == true;
        return Finish() == 0 && said;
    }

    /// From the menu: Categories, the first category, its puzzle tile number `index` (below the
    /// header) and, when `size` is not 0, the page of `size` pieces per side on the difficulty
    /// screen. Answers the puzzle's id (empty when there was no such tile).
    std::string OpenPuzzle(int index, int size) {
        TapNamed("Button Category", 1.0);
        Tap(Find([](const Json& n) { return n.contains("tile") && n["tile"]["category"] == true; }), 1.0);
        std::vector<Json> tiles;
        const Json state = Command("state");
        for (const Json& n : state["nodes"])
            if (n.contains("tile") && n["tile"]["category"] == false && n["rect"][1].get<double>() > 150)
                tiles.push_back(n);
        if (index >= static_cast<int>(tiles.size())) return {};
        Tap(tiles[index], 1.5);
        if (size != 0) TapNamed("Size " + std::to_string(size), 1.0);
        return tiles[index]["tile"]["id"];
    }
    /// Drags every piece of the `side` × `side` board home, border first, each from where its
    /// tray shows it; true when all are home.
    bool SolveBoard(int side) {
        for (int move = 0; move < side * side * 3; ++move) {
            const Json state = Command("state");
            std::set<std::pair<int, int>> home;
            std::vector<Json> waiting;
            for (const Json& n : state["nodes"]) {
                if (!n.contains("piece")) continue;
                const Json& p = n["piece"];
                if (p["state"] == "Home") home.insert({p["x"].get<int>(), p["y"].get<int>()});
                else if ((p["state"] == "Docked" || p["state"] == "Dragging") && Grabbable(n, state["nodes"]))
                    waiting.push_back(p);
            }
            if (static_cast<int>(home.size()) == side * side) return true;
            const Json* next = nullptr;
            for (const Json& p : waiting)
                if (MayGoHome(p, side, home)) {
                    next = &p;
                    break;
                }
            if (!next) return false;
            DragHome(*next);
        }
        return false;
    }

    static std::string Point(double x, double y) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f %.1f", x, y);
        return text;
    }

private:
    // A piece in a tray can be grabbed where the tray shows it, not where it is scrolled away.
    static bool Grabbable(const Json& node, const Json& nodes) {
        const std::string path = node["path"];
        const auto at = path.find("/DockControl ");
        if (at == std::string::npos) return true;
        const std::string tray = path.substr(0, path.find('/', at + 1));
        const double x = node["piece"]["center"][0].get<double>();
        for (const Json& n : nodes)
            if (n["path"] == tray)
                return x > n["rect"][0].get<double>() + 20 &&
                       x < n["rect"][0].get<double>() + n["rect"][2].get<double>() - 20;
        return false;
    }
    // Border cells go home at once; the others need a placed neighbour.
    static bool MayGoHome(const Json& p, int side, const std::set<std::pair<int, int>>& home) {
        const int x = p["x"], y = p["y"];
        if (x == 0 || y == 0 || x == side - 1 || y == side - 1) return true;
        return home.count({x - 1, y}) || home.count({x + 1, y}) || home.count({x, y - 1}) || home.count({x, y + 1});
    }
};
