/*
 * Checks how Prefs keeps typed values in memory and writes them to one JSON file on Save. Restart
 * forgets the process state but keeps the files, so whatever is read after it must come from disk.
 * Tests that need a particular file write it raw and restart before the first read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/io/FileIO.h"
#include "platform/io/Prefs.h"
#include "platform/io/TempDataFolder.h"

using platform::Prefs;
using testio::ReadRaw;
using testio::WriteRaw;

namespace {

class PrefsTest : public testio::DataFolderTest {
protected:
    std::string PrefsFile() const { return folder.File(Prefs::kFileName); }
};

TEST_F(PrefsTest, SavedValuesSurviveARestartAndUnsavedOnesDoNot) {
    Prefs::SetInt("i", -42);
    Prefs::SetFloat("f", 0.25f);
    Prefs::SetString("s", "héllo, \"world\"");
    Prefs::SetInt("gone", 1);
    Prefs::DeleteKey("gone");
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("unsaved", 5);

    // From here on memory is empty. "unsaved" was set after the save, so it never reached the
    // file.
    Restart();
    EXPECT_EQ(Prefs::GetInt("i"), -42);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("f"), 0.25f);
    EXPECT_EQ(Prefs::GetString("s"), "héllo, \"world\"");
    EXPECT_FALSE(Prefs::HasKey("gone"));
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
    EXPECT_EQ(Prefs::GetInt("missing", 9), 9);

    Prefs::DeleteAll();
    // DeleteAll changes memory only, and needs a save like any other change.
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_FALSE(Prefs::HasKey("i"));
}

TEST_F(PrefsTest, BadFileIsKeptAsideDefaultsUsedAndNextSaveIsGood) {
    // Nested deeper than any document of ours: writing it back would overflow the stack.
    const std::string deep = "{\"i\": 3, \"d\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The cases are cut-off JSON, plain text, valid JSON whose root is no object, an empty file
    // and extreme nesting. Two of them contain "i": 3, so reading 7 below shows that nothing is
    // salvaged from a bad file.
    for (const std::string& bad : {std::string("{\"i\": 3, \"s\": \"tru"), std::string("not json at all"),
                                   std::string("[1, 2]"), std::string(), std::string("42"), deep}) {
        SCOPED_TRACE(bad.substr(0, 20));
        // Without this the copy from the round before could pass for this round's.
        std::filesystem::remove(PrefsFile() + ".bad");
        WriteRaw(PrefsFile(), bad);
        Restart();
        // Cleared after the restart, so the message counted below comes from the first read: the
        // file is loaded on demand.
        log.Clear();
        EXPECT_EQ(Prefs::GetInt("i", 7), 7);
        EXPECT_FALSE(Prefs::HasKey("s"));
        EXPECT_EQ(log.Count("Prefs: bad preferences file"), 1); // once, not per read
        EXPECT_EQ(ReadRaw(PrefsFile() + ".bad"), bad);

        ASSERT_TRUE(Prefs::Save()); // rewritten even though nothing was set
        EXPECT_TRUE(nlohmann::json::parse(ReadRaw(PrefsFile())).is_object());
    }
}

TEST_F(PrefsTest, WrongTypedValuesReadAsTheDefault) {
    // An int ends at 2147483647, so 5000000000 and its negative must give the default and not a
    // wrapped number.
    WriteRaw(PrefsFile(), R"({"str": "12", "float": 1.5, "int": 3, "big": 5000000000,
                              "neg": -5000000000, "list": [1], "null": null, "flag": true})");
    Restart();
    EXPECT_EQ(Prefs::GetInt("str", -1), -1);
    EXPECT_EQ(Prefs::GetInt("float", -1), -1);
    EXPECT_EQ(Prefs::GetInt("big", -1), -1);
    EXPECT_EQ(Prefs::GetInt("neg", -1), -1);
    EXPECT_EQ(Prefs::GetInt("list", -1), -1);
    EXPECT_EQ(Prefs::GetInt("null", -1), -1);
    EXPECT_EQ(Prefs::GetInt("flag", -1), -1);
    EXPECT_EQ(Prefs::GetInt("int", -1), 3);
    // Types are not converted: a whole number is no float, just as 1.5 is no int.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("int", -1.0f), -1.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("float", -1.0f), 1.5f);
    EXPECT_EQ(Prefs::GetString("int", "d"), "d");
    EXPECT_EQ(Prefs::GetString("str", "d"), "12");
    // HasKey answers whether the key is there, whatever its type.
    EXPECT_TRUE(Prefs::HasKey("null"));

    // Overwriting with another type replaces the value.
    Prefs::SetString("int", "now text");
    EXPECT_EQ(Prefs::GetInt("int", -1), -1);
    EXPECT_EQ(Prefs::GetString("int"), "now text");
}

TEST_F(PrefsTest, FailedSaveKeepsChangesAndIsRetried) {
    std::filesystem::create_directory(PrefsFile()); // something in the way
    Prefs::SetInt("i", 1);
    EXPECT_FALSE(Prefs::Save());
    std::filesystem::remove(PrefsFile());
    // Nothing is set between the two saves, so the failed one must have left the change marked as
    // unsaved.
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_EQ(Prefs::GetInt("i"), 1);
}

TEST_F(PrefsTest, OddValuesDoNotCorruptTheFile) {
    Prefs::SetInt("keep", 11);
    // JSON has no way to write NaN, so the value is not stored at all.
    Prefs::SetFloat("nan", std::nanf(""));
    // The byte 0xff never occurs in valid UTF-8. The save must still succeed and keep the other
    // values; the exact text read back is left open.
    Prefs::SetString("utf8", std::string("bad \xff byte"));
    EXPECT_FALSE(Prefs::HasKey("nan"));
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_EQ(Prefs::GetInt("keep"), 11);
    EXPECT_TRUE(Prefs::HasKey("utf8"));
}

TEST_F(PrefsTest, WithoutDataFolderValuesLiveInMemoryOnly) {
    // Forgets the data folder as well, since only Restart sets it again.
    platform::ResetProcessState();
    Prefs::SetInt("i", 4);
    EXPECT_EQ(Prefs::GetInt("i"), 4);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
}

} // namespace
