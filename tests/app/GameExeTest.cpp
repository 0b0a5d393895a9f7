// Runs the real game executable headless with the automation channel, as bug reports and checks
// do, and reads its answers.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestWorld.h"

namespace {

// One finished run of the game. exitCode stays -1 when the process did not exit normally, and
// answers keeps one entry per stdout line in order, so an index into it matches the position of
// the command sent.
struct Run {
    int exitCode = -1;
    std::vector<nlohmann::json> answers;
    std::string stderrText;
};

// Reads the whole file as bytes; the empty braces are the end-of-stream iterator. A file that
// cannot be opened gives an empty string, so callers see missing output as empty output.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Feeds `commands` on stdin and collects one JSON answer per stdout line.
Run RunGame(const std::filesystem::path& folder, const std::string& flags, const std::string& commands) {
    const auto in = folder / "commands.txt", out = folder / "out.txt", err = folder / "err.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell opens it for reading.
    std::ofstream(in) << commands;
    // The paths built here are quoted so that spaces survive the shell. `flags` goes in as it is,
    // so a caller has to quote any path it puts there.
    const std::string line = std::string("'") + PELLAMO_GAME_EXE + "' " + flags + " < '" + in.string() + "' > '" +
                             out.string() + "' 2> '" + err.string() + "'";
    // Blocks until the game ends. The input is a plain file, so after the last command the game
    // reads end of input instead of waiting for more.
    const int status = std::system(line.c_str());
    Run run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(Slurp(out));
    // With exceptions turned off, a line that is not JSON becomes a discarded value and still
    // takes its place in the list. The counts checked by the tests therefore cover bad lines too.
    for (std::string answer; std::getline(lines, answer);)
        run.answers.push_back(nlohmann::json::parse(answer, nullptr, false));
    run.stderrText = Slurp(err);
    return run;
}

TEST(GameExeTest, HeadlessControlAnswersStateWritesAScreenshotAndRefusesBadCommands) {
    TestWorld world;
    const auto folder = world.dataFolder();
    const auto shot = folder / "shot.png";
    // Six commands give answers 0 to 5: frames, state, the unknown teleport, the negative frame
    // count, screenshot and quit.
    const auto run = RunGame(folder, "--headless --control --seed 7 --data-dir '" + (folder / "data").string() + "'",
                             "frames 3\nstate\nteleport 1 2\nframes -4\nscreenshot " + shot.string() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // This has to stop the test on a mismatch, because the lines below index answers up to 5.
    ASSERT_EQ(run.answers.size(), 6u) << run.stderrText;
    EXPECT_EQ(run.answers[0]["frame"], 3);

    const auto& state = run.answers[1];
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["scene"], "Main Menu");
    EXPECT_EQ(state["window"], nlohmann::json::array({1080, 1920}));
    ASSERT_FALSE(state["nodes"].empty());
    EXPECT_EQ(state["nodes"][0]["path"], "Canvas");
    EXPECT_EQ(state["nodes"][0]["rect"], nlohmann::json::array({0, 0, 1080, 1920}));

    // Answers 2 and 3 belong to `teleport 1 2` and `frames -4`. Both are refused with an error
    // text, and the screenshot that follows shows that a refusal does not end the session.
    for (int i : {2, 3}) {
        EXPECT_EQ(run.answers[i]["ok"], false);
        EXPECT_TRUE(run.answers[i]["error"].is_string());
    }
    EXPECT_EQ(run.answers[4]["ok"], true);
    const std::string png = Slurp(shot);
    // Rules out an empty or truncated picture, and keeps substr below from throwing, which it does
    // when the start lies past the end of the string.
    ASSERT_GT(png.size(), 1000u);
    // A PNG file starts with the byte 0x89 and then these three letters, hence the offset of 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(run.answers[5]["quit"], true);
}

// Garbage on the channel: every line, whatever its bytes, gets exactly one JSON answer, and the
// game is still there to quit afterwards.
TEST(GameExeTest, RandomBytesGetOneJsonAnswerPerLine) {
    TestWorld world;
    const auto folder = world.dataFolder();
    // The seed is fixed and the standard defines the output of mt19937, so each run sends the same
    // bytes and a failing line number can be reproduced.
    std::mt19937 random(20261225);
    std::string commands;
    constexpr int kLines = 400;
    for (int i = 0; i < kLines; ++i) {
        // Lengths run from 0 to 39, so empty lines are part of the test and need an answer as
        // well.
        const int length = static_cast<int>(random() % 40);
        for (int j = 0; j < length; ++j) {
            char c = static_cast<char>(random() % 256);
            // A newline inside the garbage would split one line into two and upset the count, so
            // it is swapped for a space. Other bytes, zero included, go through unchanged.
            commands.push_back(c == '\n' ? ' ' : c);
        }
        commands.push_back('\n');
    }
    commands += "quit\n";
    const auto run =
        RunGame(folder, "--headless --control --seed 7 --data-dir '" + (folder / "data").string() + "'", commands);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // 400 garbage lines plus the final quit make 401 answers; one more or one fewer means the
    // replies have slipped out of step with the commands.
    ASSERT_EQ(run.answers.size(), static_cast<std::size_t>(kLines + 1)) << run.stderrText;
    for (int i = 0; i < kLines; ++i) {
        // Checked before the lookup below, since indexing a constant discarded value by key
        // throws.
        ASSERT_FALSE(run.answers[i].is_discarded()) << "line " << i;
        EXPECT_EQ(run.answers[i]["ok"], false) << "line " << i;
    }
    EXPECT_EQ(run.answers.back()["quit"], true);
}

// A write killed between creating its temporary and renaming it leaves the temporary behind; the
// next start clears those away and nothing else.
TEST(GameExeTest, StartRemovesTemporariesOfInterruptedWrites) {
    TestWorld world;
    const auto data = world.dataFolder() / "data";
    std::filesystem::create_directories(data);
    // The first three names are a .json name plus a dot and six letters or digits, and must go.
    // The other three are near misses: a finished file, a suffix of only three letters, and a
    // six-letter suffix on a name without .json.
    for (const char* name : {"puzzle_progress.json.k3J9xQ", "prefs.json.000aZ9", "id_6x6.json.Qw3rty", "id_6x6.json",
                             "id_6x6.json.bad", "notes.txt.abcdef"})
        std::ofstream(data / name) << "{}";
    // Quit is the only command, so the clearing has to happen during the start itself and not in
    // some later frame.
    const auto run = RunGame(world.dataFolder(), "--headless --control --data-dir '" + data.string() + "'", "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const char* gone : {"puzzle_progress.json.k3J9xQ", "prefs.json.000aZ9", "id_6x6.json.Qw3rty"})
        EXPECT_FALSE(std::filesystem::exists(data / gone)) << gone;
    for (const char* kept : {"id_6x6.json", "id_6x6.json.bad", "notes.txt.abcdef"})
        EXPECT_TRUE(std::filesystem::exists(data / kept)) << kept;
}

// prefs.json as a link a dotfile manager made: to a regular file in the player's own folder it is
// read and written through, run after run, and stays a link; to a FIFO it is refused at the start
// with a line that says so, and the game runs on its defaults without touching it.
TEST(GameExeTest, APreferencesFileThatIsALinkIsWrittenThroughOrRefusedAtTheStart) {
    TestWorld world;
    const auto data = world.dataFolder() / "data";
    const auto dotfiles = world.dataFolder() / "dotfiles";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(dotfiles);
    std::ofstream(dotfiles / "prefs.json") << R"({"TermsAndPrivacyAccepted": 1, "RDCNT": 41})";
    std::filesystem::create_symlink(dotfiles / "prefs.json", data / "prefs.json");
    const std::string flags = "--headless --control --data-dir '" + data.string() + "'";
    // The first run raises the stored count from 41 to 42. The second finds the day already
    // counted and leaves 42, which also shows that the first run's write came back through the
    // link.
    for (int run = 1; run <= 2; ++run) {
        const auto ran = RunGame(world.dataFolder(), flags, "frames 30\nquit\n");
        ASSERT_EQ(ran.exitCode, 0) << ran.stderrText;
        EXPECT_EQ(ran.stderrText.find("FileIO: write refused"), std::string::npos) << ran.stderrText;
    }
    // Renaming a new file over the link's own path would leave a regular file here and cut the tie
    // to the dotfiles folder.
    EXPECT_TRUE(std::filesystem::is_symlink(data / "prefs.json"));
    const auto prefs = nlohmann::json::parse(Slurp(dotfiles / "prefs.json"), nullptr, false);
    EXPECT_EQ(prefs["RDCNT"], 42) << "the day counted on the stored count, read and written through the link";
    EXPECT_EQ(prefs["TermsAndPrivacyAccepted"], 1);
    // prefs.json must be the only entry in the target folder; a leftover temporary beside it would
    // make the count 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dotfiles), {}), 1) << "a temporary was left";

    // Removes the link itself, not the file it points to, which frees the name for the second
    // link.
    std::filesystem::remove(data / "prefs.json");
    ASSERT_EQ(mkfifo((dotfiles / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(dotfiles / "pipe", data / "prefs.json");
    const auto refused = RunGame(world.dataFolder(), flags, "frames 30\nquit\n");
    ASSERT_EQ(refused.exitCode, 0) << refused.stderrText;
    // The message gives the path of the link in the data folder, not that of the FIFO behind it.
    EXPECT_NE(refused.stderrText.find("FileIO: read refused: " + (data / "prefs.json").string()), std::string::npos)
        << refused.stderrText;
    EXPECT_TRUE(std::filesystem::is_symlink(data / "prefs.json"));
    EXPECT_TRUE(std::filesystem::is_fifo(dotfiles / "pipe"));
}

TEST(GameExeTest, StartsInTheSceneNamedOnTheCommandLineAndQuitsAtEndOfInput) {
    TestWorld world;
    const auto folder = world.dataFolder();
    // The scene name is not quoted, so the shell passes `Scene` and `Play` as two arguments and
    // the game has to join them. There is no quit command either: exit code 0 must come from the
    // end of input alone.
    const auto run = RunGame(
        folder, "--headless --control --scene Scene Play --data-dir '" + (folder / "d").string() + "'", "state\n");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers.size(), 1u);
    EXPECT_EQ(run.answers[0]["scene"], "Scene Play");
}

TEST(GameExeTest, AMissingAssetsFolderIsNamedAndExitsWithCodeTwo) {
    TestWorld world;
    const auto missing = world.dataFolder() / "no-such-assets";
    const auto run = RunGame(world.dataFolder(), "--headless --control --assets '" + missing.string() + "'", "state\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find(missing.string()), std::string::npos) << run.stderrText;
    // A state command was waiting on stdin, so an empty list shows that the game gave up before it
    // answered anything.
    EXPECT_TRUE(run.answers.empty());
}

TEST(GameExeTest, AMissingOrBrokenTextTableIsNamedAndExitsWithCodeTwo) {
    TestWorld world;
    const auto assets = world.dataFolder() / "assets";
    std::filesystem::create_directories(assets);
    // The first pass leaves the table absent and the second writes broken JSON. The order matters,
    // because the file stays in the folder once written. The cast gives both list elements the
    // same type.
    for (const char* content : {static_cast<const char*>(nullptr), "{ not json"}) {
        if (content) std::ofstream(assets / "LocalizationData_Pellamo.json") << content;
        const auto run =
            RunGame(world.dataFolder(), "--headless --control --assets '" + assets.string() + "'", "state\n");
        EXPECT_EQ(run.exitCode, 2) << run.stderrText;
        EXPECT_NE(run.stderrText.find("cannot load the texts: LoadLocalizationDictionaries ERROR, locDataResName == "
                                      "LocalizationData_Pellamo"),
                  std::string::npos)
            << run.stderrText;
        EXPECT_NE(run.stderrText.find(content ? "not valid JSON" : "no such file"), std::string::npos)
            << run.stderrText;
        EXPECT_TRUE(run.answers.empty());
    }
}

TEST(GameExeTest, TheLangFlagShowsTheGameInThatLanguage) {
    TestWorld world;
    const auto folder = world.dataFolder();
    const auto run = RunGame(
        folder, "--headless --control --lang ko --scene Scene Settings --data-dir '" + (folder / "d").string() + "'",
        "frames 2\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.answers.size(), 2u);
    // Only the presence of a text matters here, not its node or its order, so the texts are
    // gathered in a set.
    std::set<std::string> texts;
    for (const auto& node : run.answers[1]["nodes"])
        if (node.contains("text")) texts.insert(node["text"].get<std::string>());
    EXPECT_TRUE(texts.contains("설정")) << run.answers[1].dump();
    EXPECT_TRUE(texts.contains("한국어"));
    // The flag is for this run only: the stored choice (the device's language here) is not "ko".
    std::ifstream prefs(folder / "d" / "prefs.json");
    const std::string stored((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    // The quotes are part of the search, so only a complete "ko" string counts and not those
    // letters inside a longer word.
    EXPECT_EQ(stored.find("\"ko\""), std::string::npos) << stored;
}

TEST(GameExeTest, ABadFlagExitsWithCodeTwoAndTheUsage) {
    TestWorld world;
    // Neither --headless nor a command is given, because the run is expected to end at the flags.
    const auto run = RunGame(world.dataFolder(), "--window huge", "");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find("--window"), std::string::npos);
}

} // namespace
