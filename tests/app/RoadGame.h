#pragma once
// RoadGame: the real game on a data folder, driven as a player drives it: started on the menu,
// the terms accepted by a tap on their first showing, every element found by name in `state` and
// pressed in the middle of its screen rectangle.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameProcess.h"

class RoadGame : public GameProcess {
public:
    using Json = nlohmann::json;

    /// Starts the game headless in English on `folder`/data, standard error into `folder`/`errName`.
    explicit RoadGame(const std::filesystem::path& folder, const std::string& errName = "err.txt")
            : GameProcess(
                  {"--headless", "--control", "--seed", "3", "--lang", "en", "--data-dir", (folder / "data").string()},
                  folder / errName, {{"LSAN_OPTIONS", "detect_leaks=0"}}) {}

    /// The first active node of the current state that `match` accepts (null JSON when none).
    Json Find(const std::function<bool(const Json&)>& match) {
        const Json state = Command("state");
        for (const Json& n : state["nodes"])
            if (match(n)) return n;
        return nullptr;
    }
    /// The first active node called `name` (null JSON when none).
    Json Named(const std::string& name) {
        return Find([&](const Json& n) { return n["name"] == name; });
    }
    /// Taps the middle of `node`'s screen rectangle, then lets `seconds` of game time pass.
    void Tap(const Json& node, double seconds) {
        ASSERT_TRUE(node.is_object()) << "nothing to tap";
        const Json& r = node["rect"];
        Command("tap " +
                Point(r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2));
        Wait(seconds);
    }
    /// Taps the node called `name`, then lets `seconds` pass.
    void TapNamed(const std::string& name, double seconds) {
        const Json node = Named(name);
        ASSERT_TRUE(node.is_object()) << "no " << name << " on " << Scene();
        Tap(node, seconds);
    }
    /// Lets `seconds` of game time pass.
    void Wait(double seconds) { Command("wait " + std::to_string(seconds)); }
    /// The current scene's name.
    std::string Scene() { return Command("state")["scene"]; }
    /// The first start's road to the menu: the terms are accepted by a tap.
    void AcceptTerms() {
        Wait(1.0);
        TapNamed("Accept Button", 1.0);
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
