// The player's own photos end to end inside the game: importing on the worker and landing on the
// main thread, the catalogue's My Photos category, refusals that store nothing, deletion of
// exactly a photo's files, a vanished picture, the My Puzzles tiles and the delete button.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "catalogue/OwnPhotoLibrary.h"
#include "catalogue/PuzzleLevels.h"
#include "catalogue/PuzzleOfTheDay.h"
#include "catalogue/PuzzleProgressSaver.h"
#include "catalogue/SheetTable.h"
#include "menus/AddPhotoTile.h"
#include "menus/DeleteOwnPhotoButton.h"
#include "menus/OwnPhotoImporter.h"
#include "MenuFixture.h"
#include "platform/render/ImageIO.h"
#include "platform/sdk/Toast.h"
#include "shell/MyLang.h"
#include "shell/MyPopup.h"
#include "support/PhotoFiles.h"

namespace pellamo::testing {
namespace {

constexpr platform::Color32 kRed{220, 30, 30, 255};
constexpr platform::Color32 kBlue{30, 30, 220, 255};

class OwnPhotoImportTest : public MenuFixture {
protected:
    void SetUp() override {
        MyLang::Init();
        MyLang::SetLanguage(MyLang::StringToLangCode("en"));
        photos = world.dataFolder() / "incoming";
        std::filesystem::create_directories(photos);
    }

    /// A JPEG of red over blue in the incoming folder (not the data folder).
    std::string Photo(const std::string& name, int orientation = 0, int w = 640, int h = 400) {
        return WriteBytes(photos / name, JpegBytes(HalvesPicture(w, h, kRed, kBlue), orientation));
    }

    /// Imports `path` and lets the result land, as the next frame after the worker does.
    void ImportNow(const std::string& path, bool removeWhenRead = false) {
        OwnPhotoImporter::Import(path, removeWhenRead);
        while (OwnPhotoImporter::IsBusy()) {
            ASSERT_TRUE(OwnPhotoImporter::WaitForWorker(30.0));
            world.RunFrames(1);
        }
    }

    /// Names of the files directly in the data folder.
    std::set<std::string> DataFiles() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(world.dataFolder()))
            if (entry.is_regular_file()) names.insert(entry.path().filename().string());
        return names;
    }

    static std::string OnlyPhotoId() {
        const auto entries = OwnPhotoLibrary::Entries();
        return entries.size() == 1 ? entries[0].id : std::string();
    }

    std::filesystem::path photos;
};

TEST_F(OwnPhotoImportTest, AnImportedPhotoIsStoredAndBecomesAPuzzleOfMyPhotos) {
    const auto before = PuzzleLevels::categories().size();
    ImportNow(Photo("Summer_beach.jpg", 6));
    EXPECT_EQ(platform::Toast::CurrentText(), MyLang::Get("Photo_Added"));
    const std::string id = OnlyPhotoId();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(OwnPhotoLibrary::Entries()[0].name, "Summer beach");
    const platform::Image stored = platform::ImageIO::Load(OwnPhotoLibrary::PicturePath(id));
    EXPECT_EQ(stored.Width(), 1024);
    EXPECT_EQ(stored.Height(), 1024);
    EXPECT_TRUE(DataFiles().count(OwnPhotoLibrary::kIndexFileName));

    // The catalogue: its own category first, found by id, never in Discover's draw.
    ASSERT_EQ(PuzzleLevels::categories().size(), before + 1);
    EXPECT_EQ(PuzzleLevels::categories()[0].Name, OwnPhotoLibrary::kCategoryName);
    EXPECT_EQ(PuzzleLevels::categories()[0].LocalizedName(), "My Photos");
    const auto info = PuzzleLevels::FindPuzzleInfo(id);
    ASSERT_TRUE(info);
    EXPECT_TRUE(PuzzleLevels::IsOwnPhoto(*info));
    EXPECT_EQ(info->PellamoName(), "Summer beach");
    EXPECT_EQ(OwnPhotoLibrary::ResolvePicture(info->GetImageResPath()), OwnPhotoLibrary::PicturePath(id));
    for (const auto& shown : PuzzleLevels::GetRandomPuzzleList(10000, false)) EXPECT_NE(shown.id, id);
    // Nor is it ever the puzzle of the day, which every player shares.
    for (int day = 20000; day < 21000; ++day) EXPECT_NE(PuzzleOfTheDay::GetPuzzleInfo(day)->id, id) << day;

    // The next run reads the index again and finds the same photo; a picture write that was cut
    // short is swept away.
    std::ofstream(world.dataFolder() / (id + ".jpg.a1B2c3")) << "half";
    OwnPhotoLibrary::Forget();
    PuzzleLevels::LoadLevelsFromSheet(SheetTable(PuzzleLevels::kTableResPath));
    EXPECT_TRUE(PuzzleLevels::FindPuzzleInfo(id));
    EXPECT_FALSE(std::filesystem::exists(world.dataFolder() / (id + ".jpg.a1B2c3")));
    EXPECT_TRUE(std::filesystem::exists(OwnPhotoLibrary::PicturePath(id)));
}

// A dropped file is the player's own and stays; a copy handed over for the import (the browser's
// chosen file, held in memory) goes once read, whether the photo was taken or refused.
TEST_F(OwnPhotoImportTest, AHandedOverCopyIsRemovedOnceReadAndADroppedFileStays) {
    const std::string dropped = Photo("dropped.jpg");
    ImportNow(dropped);
    EXPECT_TRUE(std::filesystem::exists(dropped));
    const std::string chosen = Photo("chosen.jpg");
    ImportNow(chosen, true);
    EXPECT_FALSE(std::filesystem::exists(chosen));
    EXPECT_EQ(OwnPhotoLibrary::Entries().size(), 2u);
    const std::string refused = WriteBytes(photos / "letter.jpg", {'D', 'e', 'a', 'r'});
    ImportNow(refused, true);
    EXPECT_EQ(platform::Toast::CurrentText(),
              MyLang::Get(OwnPhotoImporter::RefusalToken(OwnPhotoRefusal::NotAPicture)));
    EXPECT_FALSE(std::filesystem::exists(refused));
}

TEST_F(OwnPhotoImportTest, EachRefusalSaysWhyAndChangesNothing) {
    const auto files = DataFiles();
    const auto categories = PuzzleLevels::categories();
    auto jpeg = JpegBytes(HalvesPicture(640, 400, kRed, kBlue));
    jpeg.resize(jpeg.size() / 2);
    const struct {
        std::string path;
        OwnPhotoRefusal refusal;
    } cases[] = {
        {WriteBytes(photos / "letter.jpg", {'D', 'e', 'a', 'r'}), OwnPhotoRefusal::NotAPicture},
        {WriteBytes(photos / "cut.jpg", jpeg), OwnPhotoRefusal::Truncated},
        {WriteBytes(photos / "poster.png", PngHeaderOnly(12000, 9000)), OwnPhotoRefusal::TooLarge},
        {Photo("stamp.jpg", 0, 300, 200), OwnPhotoRefusal::TooSmall},
        {(photos / "gone.jpg").string(), OwnPhotoRefusal::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ImportNow(c.path);
        EXPECT_EQ(platform::Toast::CurrentText(), MyLang::Get(OwnPhotoImporter::RefusalToken(c.refusal)));
        EXPECT_TRUE(world.LogContains(std::string("Own photo refused (") + OwnPhotoPicture::RefusalName(c.refusal)));
    }
    EXPECT_EQ(DataFiles(), files);
    EXPECT_EQ(PuzzleLevels::categories(), categories);
    EXPECT_TRUE(OwnPhotoLibrary::Entries().empty());
}

TEST_F(OwnPhotoImportTest, PhotosDroppedTogetherAreAddedInTurn) {
    int added = 0;
    auto subscription = OwnPhotoImporter::OnPhotoAdded().Subscribe([&](const std::string&) { ++added; });
    OwnPhotoImporter::Import(Photo("one.jpg"));
    OwnPhotoImporter::Import(Photo("two.jpg"));
    EXPECT_TRUE(OwnPhotoImporter::IsBusy());
    for (int frames = 0; OwnPhotoImporter::IsBusy() && frames < 10; ++frames) {
        ASSERT_TRUE(OwnPhotoImporter::WaitForWorker(30.0));
        world.RunFrames(1);
    }
    EXPECT_EQ(added, 2);
    const auto entries = OwnPhotoLibrary::Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "two"); // newest first
    EXPECT_EQ(entries[1].name, "one");
}

TEST_F(OwnPhotoImportTest, DeletingAPhotoRemovesExactlyItsFilesAndRecord) {
    ImportNow(Photo("keep.jpg"));
    const std::string keep = OnlyPhotoId();
    ImportNow(Photo("drop.jpg"));
    const auto entries = OwnPhotoLibrary::Entries();
    ASSERT_EQ(entries.size(), 2u);
    const std::string drop = entries[0].id;
    for (const std::string& id : {keep, drop}) {
        PuzzleProgressSaver::SetPuzzleProgress(id, 4, 50, 30);
        std::ofstream(world.dataFolder() / (id + "_4x4.json")) << "{}";
    }
    std::ofstream(world.dataFolder() / (drop + "_6x6.json")) << "{}";    // an older size
    std::ofstream(world.dataFolder() / (drop + "_4x4.json.bad")) << "{"; // a kept bad copy
    std::ofstream(world.dataFolder() / "notes.json") << "{}";
    std::set<std::string> expected = DataFiles();
    for (const std::string name : {".jpg", "_4x4.json", "_6x6.json", "_4x4.json.bad"}) expected.erase(drop + name);

    ASSERT_TRUE(OwnPhotoLibrary::Delete(drop));
    EXPECT_EQ(DataFiles(), expected);
    EXPECT_FALSE(PuzzleProgressSaver::GetPuzzleProgressData(drop));
    EXPECT_TRUE(PuzzleProgressSaver::GetPuzzleProgressData(keep));
    OwnPhotoLibrary::Forget(); // as the next run reads it
    EXPECT_EQ(OnlyPhotoId(), keep);
    EXPECT_FALSE(OwnPhotoLibrary::Delete(drop)); // gone already
}

TEST_F(OwnPhotoImportTest, APhotoWhosePictureVanishedLeavesTheMenuButKeepsItsProgress) {
    ImportNow(Photo("lost.jpg"));
    const std::string id = OnlyPhotoId();
    PuzzleProgressSaver::SetPuzzleProgress(id, 5, 40, 12);
    std::filesystem::remove(OwnPhotoLibrary::PicturePath(id));
    OwnPhotoLibrary::Forget();
    PuzzleLevels::LoadLevelsFromSheet(SheetTable(PuzzleLevels::kTableResPath));
    EXPECT_TRUE(world.LogContains("Own photo picture missing, left out of the menu: " + id));
    EXPECT_FALSE(PuzzleLevels::FindPuzzleInfo(id));
    EXPECT_NE(PuzzleLevels::categories()[0].Name, OwnPhotoLibrary::kCategoryName);
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleProgress(id), 40);
    EXPECT_TRUE(OwnPhotoLibrary::Contains(id)); // still in the index, deletable later
}

// A damaged index is kept aside, never overwritten unseen; entries it cannot trust are skipped.
TEST_F(OwnPhotoImportTest, ABadIndexIsKeptAsideAndOddEntriesAreSkipped) {
    const auto index = world.dataFolder() / OwnPhotoLibrary::kIndexFileName;
    std::ofstream(index) << "{\"photos\": [";
    EXPECT_TRUE(OwnPhotoLibrary::Entries().empty());
    EXPECT_TRUE(world.LogContains("Own photos: bad index"));
    EXPECT_TRUE(std::filesystem::exists(index.string() + ".bad"));
    std::filesystem::remove(index);

    const std::string id = OwnPhotoLibrary::NewId();
    WriteBytes(OwnPhotoLibrary::PicturePath(id), JpegBytes(HalvesPicture(300, 300, kRed, kBlue)));
    std::ofstream(index) << R"({"photos": [{"id": "../prefs"}, {"name": "no id"}, 7, {"id": ")" << id
                         << R"(", "name": "Ok"}, {"id": ")" << id << R"("}]})";
    OwnPhotoLibrary::Forget();
    const auto entries = OwnPhotoLibrary::Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], (OwnPhotoLibrary::Entry{id, "Ok"}));
}

// A picture the index does not name is still the player's photo: after a damaged index, or a stop
// between storing the picture and adding it, the next start puts it back (and keeps its progress).
TEST_F(OwnPhotoImportTest, PicturesMissingFromTheIndexAreAddedBack) {
    ImportNow(Photo("first.jpg"));
    const std::string first = OnlyPhotoId();
    PuzzleProgressSaver::SetPuzzleProgress(first, 6, 30, 5);
    const std::string stray = OwnPhotoLibrary::NewId(); // stored, then the game stopped
    ASSERT_TRUE(OwnPhotoLibrary::StorePicture(stray, HalvesPicture(1024, 1024, kRed, kBlue)));
    std::ofstream(world.dataFolder() / OwnPhotoLibrary::kIndexFileName) << "{\"photos\": [";
    std::ofstream(world.dataFolder() / "notes.jpg") << "not one of ours";
    OwnPhotoLibrary::Forget();
    PuzzleLevels::LoadLevelsFromSheet(SheetTable(PuzzleLevels::kTableResPath));

    std::set<std::string> ids;
    for (const auto& e : OwnPhotoLibrary::Entries()) ids.insert(e.id);
    EXPECT_EQ(ids, (std::set<std::string>{first, stray}));
    EXPECT_TRUE(PuzzleLevels::FindPuzzleInfo(first));
    EXPECT_TRUE(PuzzleLevels::FindPuzzleInfo(stray));
    EXPECT_EQ(PuzzleProgressSaver::GetPuzzleProgress(first), 30);
    EXPECT_TRUE(world.LogContains("picture(s) missing from the index were added back"));
    OwnPhotoLibrary::Forget(); // the repaired index holds them from now on
    EXPECT_EQ(OwnPhotoLibrary::Entries().size(), 2u);
}

TEST_F(OwnPhotoImportTest, MyPuzzlesOpensWithTheAddTileAndAnImportShowsThePhotoThere) {
    LoadMenuScene();
    ImportNow(Photo("cat.jpg"));
    world.RunFor(kSettle);
    EXPECT_EQ(PellamoMenuControl::menuState(), MenuState::MyPuzzles);
    platform::Node& content = Control().node();
    ASSERT_GT(content.childCount(), 1);
    EXPECT_TRUE(content.GetChild(0)->GetComponent<AddPhotoTile>());
    const auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 1u);
    ASSERT_TRUE(tiles[0]->puzzleInfo);
    EXPECT_EQ(tiles[0]->puzzleInfo->id, OnlyPhotoId());
    nlohmann::ordered_json node;
    tiles[0]->DescribeState(node);
    EXPECT_EQ(node["tile"]["own"], true);

    TapNode(*content.GetChild(0)); // the add tile says how
    EXPECT_EQ(platform::Toast::CurrentText(), MyLang::Get("Photo_Drop_Hint"));
}

TEST_F(OwnPhotoImportTest, TheDeleteButtonAsksFirstAndThenRemovesThePhoto) {
    ImportNow(Photo("beach.jpg"));
    const std::string id = OnlyPhotoId();
    RegisterScenes(world.scenes());
    PuzzleLevels::SetCurrentPuzzleInfo(PuzzleLevels::FindPuzzleInfo(id));
    world.scenes().LoadSceneImmediate("Scene Select Dificulty");
    world.RunFrames(2);
    platform::Node* node =
        world.scenes().ActiveScene().FindRoot("Canvas")->Find("Select Difficulty Dialog/Delete Photo Button");
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->activeInHierarchy());
    node->GetComponent<DeleteOwnPhotoButton>()->OnClicked();
    world.RunFrames(2);
    EXPECT_EQ(MyPopup::activePopupCount(), 1);
    EXPECT_TRUE(OwnPhotoLibrary::Contains(id)); // nothing gone before the answer

    node->GetComponent<DeleteOwnPhotoButton>()->DeleteConfirmed();
    EXPECT_FALSE(OwnPhotoLibrary::Contains(id));
    EXPECT_FALSE(std::filesystem::exists(OwnPhotoLibrary::PicturePath(id)));
    EXPECT_FALSE(PuzzleLevels::FindPuzzleInfo(id));
    EXPECT_EQ(PuzzleLevels::currentPuzzleInfo()->id, PuzzleLevels::kDefaultPuzzleId);
    EXPECT_EQ(platform::Toast::CurrentText(), MyLang::Get("Photo_Deleted"));
    world.RunFor(2.0);
    EXPECT_EQ(world.scenes().ActiveScene().name(), "Main Menu");

    // A shipped puzzle has no delete button.
    PuzzleLevels::SetCurrentPuzzleInfo(PuzzleLevels::FindPuzzleInfo(PuzzleLevels::kDefaultPuzzleId));
    world.scenes().LoadSceneImmediate("Scene Select Dificulty");
    world.RunFrames(2);
    node = world.scenes().ActiveScene().FindRoot("Canvas")->Find("Select Difficulty Dialog/Delete Photo Button");
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->activeSelf());
}

} // namespace
} // namespace pellamo::testing
