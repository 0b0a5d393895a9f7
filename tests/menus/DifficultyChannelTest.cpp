// The difficulty screen driven through the real executable's automation channel, as checks and
// bug reports drive it: `state` reports the face and sizes, `drag` and `tap` move the selector.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestWorld.h"

namespace {

std::vector<nlohmann::json> RunGame(const std::filesystem::path& folder, const std::string& commands) {
    const auto in = folder / "commands.txt", out = folder / "out.txt";
    std::ofstream(in) << commands;
    const std::string line = std::string("'") + PELLAMO_GAME_EXE + "' --headless --control --seed 3 --data-dir '" +
                             (folder / "data").string() + "' --scene Scene Select Dificulty < '" + in.string() +
                             "' > '" + out.string() + "' 2> /dev/null";
    EXPECT_EQ(std::system(line.c_str()), 0);
    std::ifstream answers(out);
    std::vector<nlohmann::json> parsed;
    for (std::string answer; std::getline(answers, answer);) parsed.push_back(nlohmann::json::parse(answer));
    return parsed;
}

// The `difficulty` object of a state answer (null when no node carries one).
nlohmann::json Difficulty(const nlohmann::json& state) {
    for (const auto& node : state["nodes"])
        if (node.contains("difficulty")) return node["difficulty"];
    return nullptr;
}

TEST(DifficultyChannelTest, StateReportsTheSelectorAndDragAndTapMoveIt) {
    TestWorld world;
    // The selector strip's centre on the 1080 × 1920 window, read from a first run's state.
    const auto first = RunGame(world.dataFolder(), "frames 3\nstate\n");
    ASSERT_EQ(first.size(), 2u);
    const nlohmann::json d = Difficulty(first[1]);
    ASSERT_FALSE(d.is_null());
    EXPECT_EQ(d["face"], "select");
    EXPECT_EQ(d["piecesPerSide"], 6);
    EXPECT_EQ(d["offered"], nlohmann::json::array({4, 5, 6, 7, 8, 10, 12, 15, 20, 25, 30}));
    float x = 0, y = 0;
    for (const auto& node : first[1]["nodes"])
        if (node["name"] == "Select Difficulty Panel") {
            x = node["rect"][0].get<float>() + node["rect"][2].get<float>() / 2;
            y = node["rect"][1].get<float>() + node["rect"][3].get<float>() / 2;
        }
    ASSERT_GT(y, 0);
    const std::string drag = "drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x - 250) +
                             " " + std::to_string(y) + " 30\nwait 1\nstate\n";
    const std::string tap = "tap " + std::to_string(x - 270) + " " + std::to_string(y) + "\nwait 1\nstate\n";
    const auto run = RunGame(world.dataFolder(), "frames 3\n" + drag + tap);
    ASSERT_EQ(run.size(), 7u);
    EXPECT_EQ(Difficulty(run[3])["piecesPerSide"], 7); // one page to the right of 6
    EXPECT_EQ(Difficulty(run[6])["piecesPerSide"], 6); // the page left of it, tapped
}

} // namespace
