#pragma once
// DifficultySceneFixture: the real "Scene Select Dificulty" in a TestWorld for the default puzzle
// at a chosen progress, with the game's own localisation table.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "catalogue/AppSettings.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "menus/SelectDifficultyDialogControl.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/ScrollSnap.h"
#include "scenes/SceneRegistry.h"
#include "shell/MyLang.h"
#include "support/TestWorld.h"

namespace menutest {

class DifficultySceneTest : public WorldTest {
protected:
    void SetUp() override {
        pellamo::MyLang::Init();
        UseLanguage("en");
        pellamo::RegisterScenes(world.scenes());
        pellamo::PuzzleLevels::SetCurrentPuzzleInfo(
            pellamo::PuzzleLevels::FindPuzzleInfo(pellamo::PuzzleLevels::kDefaultPuzzleId));
    }
    /// Switches the game's language ("en" .. "ko"), as the language menu does.
    static void UseLanguage(const char* code) { pellamo::MyLang::SetLanguage(pellamo::MyLang::StringToLangCode(code)); }

    /// Opens the screen for the default puzzle at `progress` percent (a record at `recordSize`
    /// pieces per side when above 0) on a window of width × height, and runs its first frames.
    void Open(int progress, int recordSize = 6, int width = TestWorld::kWindowWidth,
              int height = TestWorld::kWindowHeight) {
        if (progress > 0)
            pellamo::PuzzleProgressSaver::SetPuzzleProgress(pellamo::PuzzleLevels::kDefaultPuzzleId, recordSize,
                                                            progress, 425);
        platform::Screen::SetSize(width, height);
        world.scenes().LoadSceneImmediate("Scene Select Dificulty");
        world.RunFrames(2);
    }
    platform::Node& canvas() { return *world.scenes().ActiveScene().FindRoot("Canvas"); }
    platform::Node& dialogNode() { return *canvas().Find("Select Difficulty Dialog"); }
    pellamo::SelectDifficultyDialogControl& dialog() {
        return *dialogNode().GetComponent<pellamo::SelectDifficultyDialogControl>();
    }
    platform::Node& find(const char* path) { return *dialogNode().Find(path); }
    platform::ScrollSnap& snap() { return *find("Face/Select Difficulty Panel").GetComponent<platform::ScrollSnap>(); }
    /// The table's text of `token` in the current language.
    static std::string Text(const char* token) { return pellamo::MyLang::Get(token); }
    /// Screen pixel (origin top-left) of a node's pivot.
    static platform::Vector2 ScreenOf(const platform::Node& node) {
        return platform::Screen::WorldToScreen(node.position().xy());
    }
};

} // namespace menutest
