/*
 * Checks how Resources turns a name, with or without extension, into a file below the assets root,
 * and how it loads and lists what it finds. Every test works on the small tree built in SetUp,
 * where some files exist just to set a trap. Names that lead out of the root are refused and
 * logged.
 */
#include <gtest/gtest.h>

#include "platform/io/Resources.h"
#include "platform/io/TempDataFolder.h"

using platform::Resources;
using testio::WriteRaw;

namespace {

// A tiny assets folder inside the test's folder, with a secret file just outside it.
class ResourcesTest : public testio::DataFolderTest {
protected:
    // The base part runs first because it resets the process state; the root is set last, once the
    // tree is there.
    void SetUp() override {
        DataFolderTest::SetUp();
        root = folder.File("assets");
        WriteRaw(root + "/LevelsData_Pellamo.json", R"({"z": 1, "a": 2})");
        WriteRaw(root + "/Music/CCInfo.txt", "music credit");
        WriteRaw(root + "/Music/Music.ogg", "OggS");
        // The explicit length 6 keeps the zero byte and the letters after it.
        WriteRaw(root + "/Images/Sea/abc.jpg", std::string("\xff\xd8\x00jpg", 6));
        WriteRaw(root + "/Images/Sea/.hidden", "x");
        WriteRaw(root + "/Exact", "no extension");
        WriteRaw(root + "/Both", "exact wins");
        WriteRaw(root + "/Both.json", "{}");
        WriteRaw(root + "/Broken.json", "{\"a\": ");
        WriteRaw(folder.File("secret.txt"), "outside");
        Resources::SetRoot(root);
    }
    // Kept so tests can build expected paths and switch back to this root.
    std::string root;
};

TEST_F(ResourcesTest, FindsFilesWithoutTheirExtension) {
    // Each pair is the name asked for and the file it must lead to. "Both" fits two files, and the
    // one with exactly that name beats Both.json.
    const std::pair<const char*, const char*> cases[] = {
        {"LevelsData_Pellamo", "/LevelsData_Pellamo.json"},
        {"Music/CCInfo", "/Music/CCInfo.txt"},
        {"Music/Music", "/Music/Music.ogg"},
        {"Images/Sea/abc", "/Images/Sea/abc.jpg"},
        {"Images/Sea/abc.jpg", "/Images/Sea/abc.jpg"},
        {"Exact", "/Exact"},
        {"Both", "/Both"},
    };
    for (const auto& [resource, file] : cases) {
        SCOPED_TRACE(resource);
        EXPECT_EQ(Resources::ResolvePath(resource), std::optional<std::string>(root + file));
        EXPECT_TRUE(Resources::Exists(resource));
    }
    EXPECT_FALSE(Resources::Exists("Images/Sea/none"));
    EXPECT_FALSE(Resources::Exists("Images/Sea")); // a folder is not a resource
    EXPECT_FALSE(Resources::Exists(""));
    EXPECT_EQ(Resources::LoadText("Music/CCInfo"), std::optional<std::string>("music credit"));
    EXPECT_EQ(Resources::LoadBytes("Images/Sea/abc")->size(), 6u);
    // The file lists "z" before "a". The ordered form must keep that, so its first key is "z"
    // although "a" sorts first.
    EXPECT_EQ((*Resources::LoadJson("LevelsData_Pellamo"))["a"], 2);
    EXPECT_EQ(Resources::LoadOrderedJson("LevelsData_Pellamo")->begin().key(), "z");
}

TEST_F(ResourcesTest, PathsLeavingTheAssetsFolderAreRefused) {
    // Covers climbing out directly, by way of a folder and with backslashes, then an absolute path
    // and a drive letter. secret.txt really exists one level above the root, so "../secret.txt"
    // fails because it is refused, not because it is missing.
    for (const std::string bad : {"../secret", "../secret.txt", "Images/../../secret", "..", "Images\\..\\..\\secret",
                                  "/etc/hostname", "C:secret"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Resources::Exists(bad));
        EXPECT_FALSE(Resources::LoadText(bad));
        EXPECT_TRUE(Resources::List(bad).empty());
    }
    EXPECT_TRUE(log.Contains("Resources: refused path: "));
}

TEST_F(ResourcesTest, BadJsonIsLoggedAndAnswersNothing) {
    EXPECT_FALSE(Resources::LoadJson("Broken"));
    EXPECT_TRUE(log.Contains("Resources: bad JSON in Broken"));
    EXPECT_FALSE(Resources::LoadJson("Missing"));
}

TEST_F(ResourcesTest, ListGivesSortedVisibleNames) {
    // Names keep their extension here, unlike in lookups. Folders are listed by name without their
    // contents, and names starting with a dot are left out.
    EXPECT_EQ(Resources::List("Music"), (std::vector<std::string>{"CCInfo.txt", "Music.ogg"}));
    EXPECT_EQ(Resources::List("Images/Sea"), (std::vector<std::string>{"abc.jpg"}));
    EXPECT_EQ(Resources::List("Images"), (std::vector<std::string>{"Sea"}));
    EXPECT_TRUE(Resources::List("Nowhere").empty());
}

TEST_F(ResourcesTest, MissingAssetsFolderNamesThePathSearched) {
    const std::string missing = folder.File("no-assets");
    Resources::SetRoot(missing);
    std::string searched;
    EXPECT_FALSE(Resources::FindRoot(searched));
    // The path is filled in even on failure, so the caller can tell the user where it looked.
    EXPECT_EQ(searched, missing);
    EXPECT_TRUE(log.Contains("Resources: assets folder not found: " + missing));
    // "Exact" exists under the earlier root, so finding it would mean the old root was still in
    // use.
    EXPECT_FALSE(Resources::Exists("Exact"));

    Resources::SetRoot(root);
    EXPECT_TRUE(Resources::FindRoot(searched));
    EXPECT_EQ(searched, root);
}

} // namespace
