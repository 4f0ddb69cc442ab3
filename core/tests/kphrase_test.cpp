/*
 * Tests the phrase tables: a word table of named groups of distinct phrases, and a data table of
 * groups of value pairs, both read from GBK text and written back as GBK with CRLF line ends. The
 * tests cover parsing, editing groups, file round trips, failures on a missing file, a missing
 * folder or unconvertible text, and the default file places beside the program. Gbk converts UTF-8
 * literals to GBK so the test texts stay readable, and Path puts test files in the test output
 * folder under a kphrase_ prefix.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/model/phrase/kwisedatatable.h"
#include "core/model/phrase/kwisewordtable.h"
#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"
#include "platform/testing/ktestoutput.h"
#include "platform/text/kcodepage.h"

namespace {

// A failed conversion fails the calling test through EXPECT_TRUE, and whatever gbk holds is still
// returned.
std::string Gbk(const std::string& utf8) {
    std::string gbk;
    EXPECT_TRUE(KCodePage::Utf8ToGbk(utf8, gbk));
    return gbk;
}

std::string Path(const std::string& name) {
    return (TestOutputDir() / ("kphrase_" + name)).string();
}

}  // namespace

TEST(KWiseWordTable, ReadsGroupsAsTheFileFormatSays) {
    KWiseWordTable table;
    // Text before the first header is dropped, and spaces around a header are trimmed while inner
    // ones are kept. A bare [] is read as a phrase, blank lines are skipped, and LF and CRLF are
    // both accepted. A repeated phrase is kept once, but a repeated header starts a new group,
    // giving three groups in all.
    ASSERT_EQ(table.Load(Gbk("before any header\n"
                             "  [ 前 片 ]  \r\n"
                             "袖口\r\n"
                             "[]\n"
                             "袖口\n"
                             "\n"
                             "   \t\n"
                             "[x]\n"
                             "[x]\n"
                             "one\n")),
              1);
    ASSERT_EQ(table.GetWordGroupCount(), 3);
    const KWiseWordGroup* first = table.GetAtWordGroup(0);
    EXPECT_EQ(first->GetGroupName(), " 前 片 ");  // inner blanks kept
    ASSERT_EQ(first->GetWordCount(), 2);           // the repeated phrase kept once
    EXPECT_EQ(first->GetAtWord(0), "袖口");
    EXPECT_EQ(first->GetAtWord(1), "[]");  // a bare pair of brackets is a phrase
    EXPECT_EQ(table.GetAtWordGroup(1)->GetWordCount(), 0);  // two headers, two groups
    EXPECT_EQ(table.GetAtWordGroup(2)->GetAtWord(0), "one");
    EXPECT_EQ(table.GetAtWordGroup(3), nullptr);
    EXPECT_EQ(table.GetAtWordGroup(-1), nullptr);

    // A line that is not GBK is skipped like a malformed one.
    ASSERT_EQ(table.Load(std::string("[g]\nok\n\x81\x20\n", 10)), 1);
    EXPECT_EQ(table.GetAtWordGroup(0)->GetWordCount(), 1);
}

// AddWord ignores a phrase already present. SetAtWord ignores an index out of range or a phrase
// already in the group, GetAtWord out of range gives an empty string, and FindWord is
// case-sensitive.
TEST(KWiseWordTable, EditsGroups) {
    KWiseWordGroup group("g");
    group.AddWord("b");
    group.AddWord("a");
    group.AddWord("b");
    EXPECT_EQ(group.GetWordCount(), 2);
    group.SetAtWord(0, "a");  // already in the group: nothing
    EXPECT_EQ(group.GetAtWord(0), "b");
    group.SetAtWord(5, "c");
    group.SetAtWord(0, "c");
    EXPECT_EQ(group.GetAtWord(0), "c");
    EXPECT_EQ(group.GetAtWord(2), "");
    EXPECT_EQ(group.FindWord("a"), 1);
    EXPECT_EQ(group.FindWord("A"), -1);
    group.AddWord("啊");  // GBK B0A1, after every ASCII phrase
    group.AddWord("Z");
    // Sorting compares GBK bytes: Z (0x5A) comes before a (0x61) and c, and the two-byte phrase
    // comes last, giving Z, a, c and then the GBK phrase.
    group.SortWord();
    EXPECT_EQ(group.GetAtWord(0), "Z");
    EXPECT_EQ(group.GetAtWord(1), "a");
    EXPECT_EQ(group.GetAtWord(3), "啊");
    // Removing a phrase that is absent does nothing, so three words remain.
    group.RemoveWord("a");
    group.RemoveWord("none");
    EXPECT_EQ(group.GetWordCount(), 3);

    KWiseWordTable table;
    table.AddWordGroup(std::make_unique<KWiseWordGroup>("one"));
    KWiseWordGroup* two = new KWiseWordGroup("two");
    table.AddWordGroup(std::unique_ptr<KWiseWordGroup>(two));
    // SetAtWordGroup gives the replaced group back to the caller, and gives null for an index out
    // of range.
    std::unique_ptr<KWiseWordGroup> replaced = table.SetAtWordGroup(0, std::make_unique<KWiseWordGroup>("new"));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->GetGroupName(), "one");
    EXPECT_EQ(table.SetAtWordGroup(7, std::make_unique<KWiseWordGroup>("x")), nullptr);
    // The table removes a group by its pointer, so only the group now at 0 stays.
    table.RemoveWord(two);
    EXPECT_EQ(table.GetWordGroupCount(), 1);
    EXPECT_EQ(table.GetAtWordGroup(0)->GetGroupName(), "new");
}

TEST(KWiseWordTable, FilesRoundTripByteForByte) {
    const std::string file = Gbk("[面料]\r\n棉布\r\n涤纶\r\n[NO_NAME_GROUP]\r\n备注\r\n");
    KWiseWordTable table;
    table.SetFileName(Path("word.txt"));
    ASSERT_TRUE(SaveFileAtomically(table.GetFileName(), file));
    ASSERT_EQ(table.Load(), 1);
    // The load and save must reproduce the file byte for byte, including the NO_NAME_GROUP header
    // read back as a group.
    ASSERT_EQ(table.Save(), 1);
    KFile written;
    ASSERT_TRUE(written.Open(table.GetFileName()));
    EXPECT_EQ(written.Bytes(), file);

    // An empty name is written as NO_NAME_GROUP; sorting orders by GBK bytes.
    table.GetAtWordGroup(0)->SetGroupName("");
    table.GetAtWordGroup(0)->SortWord();
    std::string content;
    // Save with a string argument writes into that string instead of the file.
    ASSERT_EQ(table.Save(content), 1);
    EXPECT_EQ(content, Gbk("[NO_NAME_GROUP]\r\n涤纶\r\n棉布\r\n[NO_NAME_GROUP]\r\n备注\r\n"));

    // A missing file keeps the groups; a text GBK cannot hold fails the save
    // and leaves the old file.
    table.SetFileName(Path("missing.txt"));
    // Load returns 0 for a missing file and leaves the groups already held.
    EXPECT_EQ(table.Load(), 0);
    EXPECT_EQ(table.GetWordGroupCount(), 2);
    table.SetFileName(Path("word.txt"));
    table.GetAtWordGroup(1)->AddWord("\xF0\x9F\x98\x80");  // an emoji
    // The save fails with 0 before the old file is replaced, so the file still holds its first
    // bytes.
    EXPECT_EQ(table.Save(), 0);
    ASSERT_TRUE(written.Open(table.GetFileName()));
    EXPECT_EQ(written.Bytes(), file);
    table.SetFileName(Path("no-such-folder/word.txt"));
    table.GetAtWordGroup(1)->RemoveAll();
    // A file in a folder that does not exist also fails with 0, even after the unconvertible word
    // is gone.
    EXPECT_EQ(table.Save(), 0);
}

TEST(KWiseWordTable, DefaultFilesLieBesideTheProgram) {
    // The override is reset with an empty value afterwards, so later tests see the real program
    // folder.
    KProgramFolder::OverrideForTesting("/opt/vz");
    EXPECT_EQ(KWiseWordTable().GetFileName(), "/opt/vz/SysData/word.txt");
    EXPECT_EQ(KWiseDataTable().GetFileName(), "/opt/vz/SysData/pdata.txt");
    KProgramFolder::OverrideForTesting({});
}

TEST(KWiseDataTable, ReadsValuePairs) {
    KWiseDataTable table;
    // A pair line keeps what comes before its semicolon, with the fields trimmed. A line with no
    // semicolon is dropped, text that is not a number reads as 0, and a line starting with ; gives
    // 0,0. Four of the five data lines are kept.
    ASSERT_EQ(table.Load(Gbk("[缝份]\n12.50,3;\n 1 , 2 ;rest\nno semicolon,4\nabc,7;\n;5,6\n")), 1);
    ASSERT_EQ(table.GetDataGroupCount(), 1);
    const KWiseDataGroup* group = table.GetAtDataGroup(0);
    ASSERT_EQ(group->GetDataCount(), 4);
    struct Case {
        double v0, v1;
        const char* t0;
        const char* t1;
    };
    const Case cases[] = {{12.5, 3, "12.5", "3"}, {1, 2, "1", "2"}, {0, 7, "0", "7"}, {0, 0, "0", "0"}};
    for (int i = 0; i < 4; ++i) {
        const KData2 data = group->GetAtData(i);
        EXPECT_EQ(data.GetDataType(), kDataGeneric);
        EXPECT_EQ(data.GetValue(0), cases[i].v0) << i;
        EXPECT_EQ(data.GetValue(1), cases[i].v1) << i;
        EXPECT_EQ(data.GetData(0), cases[i].t0) << i;
        EXPECT_EQ(data.GetData(1), cases[i].t1) << i;
    }
    std::string content;
    ASSERT_EQ(table.Save(content), 1);
    // Saving writes the parsed numbers, not the original text, so 12.50 is written as 12.5 and the
    // spaces are gone.
    EXPECT_EQ(content, Gbk("[缝份]\r\n12.5,3;\r\n1,2;\r\n0,7;\r\n0,0;\r\n"));

    KWiseDataTable again;
    // Loading the saved text and saving it again gives the same text.
    ASSERT_EQ(again.Load(content), 1);
    std::string twice;
    ASSERT_EQ(again.Save(twice), 1);
    EXPECT_EQ(twice, content);
}

// AddData keeps duplicates, and FindData needs both values to match. SetAtData at index 9 is
// ignored, and removing pair leaves only other.
TEST(KWiseDataTable, EditsGroups) {
    KWiseDataGroup group;
    KData2 pair(kDataGeneric);
    pair.SetValue(0, 1);
    pair.SetValue(1, 2);
    group.AddData(pair);
    group.AddData(pair);  // duplicates allowed
    KData2 other(kDataGeneric);
    other.SetValue(0, 1);
    other.SetValue(1, 3);
    EXPECT_EQ(group.FindData(pair), 0);
    EXPECT_EQ(group.FindData(other), -1);
    group.SetAtData(1, other);
    group.SetAtData(9, other);
    EXPECT_EQ(group.FindData(other), 1);
    group.RemoveData(pair);
    EXPECT_EQ(group.GetDataCount(), 1);
    EXPECT_EQ(group.GetAtData(0).GetValue(1), 3);
}
