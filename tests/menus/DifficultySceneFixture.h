#pragma once
// DifficultySceneFixture: the real "Scene Select Dificulty" in a TestWorld for the default puzzle
// at a chosen progress, with the screen's texts read from its localisation fragment.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "catalogue/AppSettings.h"
#include "catalogue/CatalogueTexts.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "menus/SelectDifficultyDialogControl.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/ScrollSnap.h"
#include "scenes/SceneRegistry.h"
#include "support/TestWorld.h"

namespace menutest {

class DifficultySceneTest : public WorldTest {
protected:
    /// The language the installed lookup answers in ("en" .. "ko").
    std::string language = "en";

    void SetUp() override {
        std::ifstream in(std::string(PELLAMO_ASSETS_DIR) + "/../tools/localization/ui_difficulty.json");
        texts_ = nlohmann::json::parse(in)["values"];
        pellamo::CatalogueTexts::SetLookup([this](const std::string& token, const std::string&, bool english) {
            if (!texts_.contains(token)) return "#" + token + "#";
            return texts_[token][english ? "en" : language].get<std::string>();
        });
        pellamo::RegisterScenes(world.scenes());
        pellamo::PuzzleLevels::SetCurrentPuzzleInfo(pellamo::PuzzleLevels::FindPuzzleInfo(pellamo::PuzzleLevels::kDefaultPuzzleId));
    }
    void TearDown() override {
        pellamo::CatalogueTexts::SetLookup(nullptr);
        WorldTest::TearDown();
    }

    /// Opens the screen for the default puzzle at `progress` percent (a record at `recordSize`
    /// pieces per side when above 0) on a window of width × height, and runs its first frames.
    void Open(int progress, int recordSize = 6, int width = TestWorld::kWindowWidth, int height = TestWorld::kWindowHeight) {
        if (progress > 0)
            pellamo::PuzzleProgressSaver::SetPuzzleProgress(pellamo::PuzzleLevels::kDefaultPuzzleId, recordSize, progress, 425);
        platform::Screen::SetSize(width, height);
        world.scenes().LoadSceneImmediate("Scene Select Dificulty");
        world.RunFrames(2);
    }
    platform::Node& canvas() { return *world.scenes().ActiveScene().FindRoot("Canvas"); }
    platform::Node& dialogNode() { return *canvas().Find("Select Difficulty Dialog"); }
    pellamo::SelectDifficultyDialogControl& dialog() { return *dialogNode().GetComponent<pellamo::SelectDifficultyDialogControl>(); }
    platform::Node& find(const char* path) { return *dialogNode().Find(path); }
    platform::ScrollSnap& snap() { return *find("Face/Select Difficulty Panel").GetComponent<platform::ScrollSnap>(); }
    /// The text a lookup gives `token` in the current language.
    std::string Text(const char* token) const { return texts_[token][language].get<std::string>(); }
    /// Screen pixel (origin top-left) of a node's pivot.
    static platform::Vector2 ScreenOf(const platform::Node& node) { return platform::Screen::WorldToScreen(node.position().xy()); }

private:
    nlohmann::json texts_;
};

} // namespace menutest
