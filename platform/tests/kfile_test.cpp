/*
 * Exercises the binary buffer, GBK conversion, prompts and file choosers. KFile writes four-byte
 * ints, eight-byte doubles and GBK texts behind a length word, and reads them back from the same
 * bytes in the same order. A failed read or write marks the stream failed, and later reads fail
 * too. Saving replaces the target only when everything succeeded. KRecordingPrompt and
 * KScriptedFileChooser install themselves for their scope, so the static KPrompt and KFileChooser
 * calls answer from their scripts, and refuse once those are gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file/kfile.h"
#include "platform/text/kcodepage.h"
#include "platform/testing/krecordingprompt.h"
#include "platform/testing/kscriptedfilechooser.h"
#include "platform/ui/kfilechooser.h"

TEST(KFile, WritesLittleEndianIntsAndDoubles) {
    KFile file;
    file.WriteInt(1);
    file.WriteInt(-2);
    file.WriteDouble(1.5);
    // Each int takes four bytes, low byte first, and the double eight, so three writes make 16
    // bytes.
    const std::string expected("\x01\x00\x00\x00\xfe\xff\xff\xff\x00\x00\x00\x00\x00\x00\xf8\x3f", 16);
    EXPECT_EQ(file.Bytes(), expected);

    // A KFile built from bytes reads them back in the order written, and a Remaining of zero shows
    // nothing is left over.
    KFile in(file.Bytes());
    int32_t a = 0, b = 0;
    double d = 0;
    EXPECT_TRUE(in.ReadInt(a));
    EXPECT_TRUE(in.ReadInt(b));
    EXPECT_TRUE(in.ReadDouble(d));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(KFile, ShortReadFailsStickyAndLeavesOutputUntouched) {
    KFile in(std::string("\x07\x00\x00\x00\x01\x02", 6));
    int32_t a = 0;
    double d = 42;
    EXPECT_TRUE(in.ReadInt(a));
    // Only two bytes follow the int, fewer than the eight a double needs, so the read fails
    // without touching d.
    EXPECT_FALSE(in.ReadDouble(d));
    EXPECT_EQ(d, 42);
    EXPECT_FALSE(in.ok());
    // Two bytes remain, but a failed stream reads nothing more.
    char two[2] = {0, 0};
    EXPECT_FALSE(in.ReadBytes(two, 2));
    std::string huge;
    KFile other(std::string(4, 'x'));
    // Asking for far more than the four bytes there fails at once and leaves the string empty
    // rather than growing it.
    EXPECT_FALSE(other.ReadBytes(huge, size_t(1) << 40));
    EXPECT_TRUE(huge.empty());
}

TEST(KFile, AtomicSaveReplacesOnlyOnSuccess) {
    auto folder = std::filesystem::temp_directory_path() / "vz_kfile_test";
    // The folder has a fixed name, so whatever an earlier run left is cleared first to keep the
    // entry count at the end exact.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto target = folder / "doc.kpd";
    KFile first;
    first.WriteInt(1);
    ASSERT_TRUE(first.SaveAs(target));

    KFile broken;
    broken.WriteInt(2);
    // SaveAs refuses a failed stream, and the target keeps the bytes of the first save, as the
    // reread below shows.
    broken.SetFailed();
    EXPECT_FALSE(broken.SaveAs(target));
    EXPECT_FALSE(SaveFileAtomically(folder / "missing" / "x.kpd", "abc"));

    KFile reread;
    ASSERT_TRUE(reread.Open(target));
    EXPECT_EQ(reread.Bytes(), first.Bytes());
    // No temporary file is left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    std::filesystem::remove_all(folder);
}

TEST(KCodePage, ConvertsChineseToGbkAndBack) {
    std::string gbk;
    ASSERT_TRUE(KCodePage::Utf8ToGbk("点", gbk));
    EXPECT_EQ(gbk, "\xB5\xE3");
    std::string utf8;
    ASSERT_TRUE(KCodePage::GbkToUtf8(gbk, utf8));
    EXPECT_EQ(utf8, "点");
    // The two Chinese characters take two GBK bytes each and the letters one each: 2*2 + 2 = 6.
    EXPECT_EQ(KCodePage::GbkLength("长度ab"), 6);
}

TEST(KCodePage, RejectsWhatGbkCannotHold) {
    std::string gbk = "unchanged";
    EXPECT_FALSE(KCodePage::Utf8ToGbk("\xF0\x9F\x98\x80", gbk));  // an emoji
    EXPECT_FALSE(KCodePage::Utf8ToGbk("\xC3", gbk));              // cut UTF-8
    EXPECT_EQ(gbk, "unchanged");
    std::string utf8;
    EXPECT_FALSE(KCodePage::GbkToUtf8("\xB5", utf8));  // a lead byte alone
}

// The user-defined areas map to the private-use area as code page 936 does.
TEST(KCodePage, UserDefinedAreasRoundTripThroughPrivateUse) {
    struct Case { const char* gbk; const char* utf8; };
    // Each pair is checked both ways, so the mapping must be one to one.
    const Case cases[] = {
        {"\xAA\xA1", "\uE000"}, {"\xAA\xFE", "\uE05D"}, {"\xAB\xA1", "\uE05E"},
        {"\xAF\xFE", "\uE233"}, {"\xF8\xA1", "\uE234"}, {"\xFE\xFE", "\uE4C5"},
        {"\xA1\x40", "\uE4C6"}, {"\xA1\x7E", "\uE504"}, {"\xA1\x80", "\uE505"},
        {"\xA1\xA0", "\uE525"}, {"\xA2\x40", "\uE526"}, {"\xA7\xA0", "\uE765"},
        // Mixed with ordinary characters and ASCII on both sides.
        {"a\xB5\xE3\xAA\xA1\xB5\xE3\xFE\xFEz", "a点\uE000点\uE4C5z"},
    };
    for (const Case& c : cases) {
        std::string utf8;
        ASSERT_TRUE(KCodePage::GbkToUtf8(c.gbk, utf8)) << c.utf8;
        EXPECT_EQ(utf8, c.utf8);
        std::string gbk;
        ASSERT_TRUE(KCodePage::Utf8ToGbk(c.utf8, gbk)) << c.utf8;
        EXPECT_EQ(gbk, c.gbk);
    }
    // Past the areas the private-use area has no GBK bytes; a user-defined
    // lead byte with 7F after it is no character.
    std::string out = "unchanged";
    EXPECT_FALSE(KCodePage::Utf8ToGbk("\uE766", out));
    EXPECT_FALSE(KCodePage::GbkToUtf8("\xAA\x7F", out));
    EXPECT_FALSE(KCodePage::GbkToUtf8("\xAA\xA1\xB5", out));  // a lead byte alone at the end
    // None of the three failures wrote anything into out.
    EXPECT_EQ(out, "unchanged");

    // A record holding one such character loads.
    KFile file;
    ASSERT_TRUE(file.WriteText("造字\uE001"));
    // substr(4) skips the length word; the user-defined character is written as two GBK bytes like
    // the ordinary ones.
    EXPECT_EQ(file.Bytes().substr(4), "\xD4\xEC\xD7\xD6\xAA\xA2");
    KFile in(file.Bytes());
    std::string text;
    ASSERT_TRUE(in.ReadText(text));
    EXPECT_EQ(text, "造字\uE001");
}

TEST(KCodePage, OrdersByGbkBytes) {
    // GBK orders common characters by pronunciation: 啊 (B0A1) before 在 (D4DA),
    // although their Unicode order is the reverse.
    EXPECT_LT(KCodePage::CompareGbk("啊", "在"), 0);
    EXPECT_GT(KCodePage::CompareGbk("在", "啊"), 0);
    EXPECT_EQ(KCodePage::CompareGbk("ab", "ab"), 0);
    // A text that is a prefix of another sorts first.
    EXPECT_LT(KCodePage::CompareGbk("a", "ab"), 0);
}

TEST(KPrompt, RecordsAndAnswersFromScript) {
    // With no prompt installed, Ask answers no.
    EXPECT_FALSE(KPrompt::Ask("nothing installed"));
    {
        KRecordingPrompt prompt;
        // The queued answer serves only the first Ask; the second finds the queue empty and gets
        // no.
        prompt.QueueAnswer(true);
        KPrompt::Message("文件可能被损坏,读取失败!", "读取", KPrompt::IconEnum::Warning);
        EXPECT_TRUE(KPrompt::Ask("保存?"));
        EXPECT_FALSE(KPrompt::Ask("again?"));
        // Messages holds Message calls alone, while both Ask calls are kept under Questions.
        ASSERT_EQ(prompt.Messages().size(), 1u);
        EXPECT_EQ(prompt.Messages()[0], "文件可能被损坏,读取失败!");
        EXPECT_EQ(prompt.Captions()[0], "读取");
        EXPECT_EQ(prompt.Icons()[0], KPrompt::IconEnum::Warning);
        EXPECT_EQ(prompt.Questions().size(), 2u);
    }
    // The recording prompt left with its scope, so nothing stays installed for later tests.
    EXPECT_EQ(KPrompt::Installed(), nullptr);
}

TEST(KFile, TextsAreGbkWithALengthWord) {
    KFile out;
    EXPECT_TRUE(out.WriteText("衣片A"));
    // The length word counts GBK bytes: the two characters are six UTF-8 bytes but four in GBK,
    // plus one for A, giving 5.
    EXPECT_EQ(out.Bytes(), std::string("\x05\x00\x00\x00\xD2\xC2\xC6\xAC" "A", 9));
    KFile in(out.Bytes());
    std::string text = "old";
    EXPECT_TRUE(in.ReadText(text));
    EXPECT_EQ(text, "衣片A");

    struct Case { std::string bytes; bool ok; const char* text; };
    // Failing cases keep read as "old" and leave the stream failed, while a text cut at a zero
    // still succeeds.
    const Case cases[] = {
        {std::string("\x02\x00\x00\x00" "ab", 6), true, "ab"},
        {std::string("\x03\x00\x00\x00" "a\0b", 7), true, "a"},       // a zero ends the text
        {std::string("\x05\x00\x00\x00" "ab", 6), false, "old"},       // longer than what is left
        {std::string("\xFF\xFF\xFF\xFF", 4), false, "old"},            // negative length
        {std::string("\x01\x00\x00\x00\x81", 5), false, "old"},        // a lone lead byte
    };
    for (const Case& c : cases) {
        KFile file(c.bytes);
        std::string read = "old";
        EXPECT_EQ(file.ReadText(read), c.ok) << c.text;
        EXPECT_EQ(file.ok(), c.ok) << c.text;
        EXPECT_EQ(read, c.text);
    }
    KFile bad;
    EXPECT_FALSE(bad.WriteText("\xF0\x9F\x98\x80"));  // an emoji has no GBK form
    EXPECT_FALSE(bad.ok());
}

// Converted texts are remembered, the last few compared first: more names
// than that in turn, plain ASCII between them and a name cut by a zero all
// read back as written.
TEST(KFile, RepeatedTextsReadBackAsWritten) {
    const std::vector<std::string> names = {"前片", "后片", "袖子", "领子", "口袋", "腰头", "A"};
    KFile out;
    for (int round = 0; round < 3; ++round) {
        for (const std::string& name : names) {
            ASSERT_TRUE(out.WriteText(name));
        }
    }
    // The length word counts six bytes: the two characters, a zero and one more. The record reads
    // as the two characters, and a Remaining of zero shows the bytes after the zero were still
    // consumed.
    out.WriteBytes(std::string("\x06\x00\x00\x00\xC7\xB0\xC6\xAC\0\xB0", 10));  // "前片", a zero, more
    KFile in(out.Bytes());
    for (int round = 0; round < 3; ++round) {
        for (const std::string& name : names) {
            std::string read;
            ASSERT_TRUE(in.ReadText(read));
            EXPECT_EQ(read, name);
        }
    }
    std::string read;
    ASSERT_TRUE(in.ReadText(read));
    EXPECT_EQ(read, "前片");
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(KFile, CountsAreCheckedAgainstTheBytesLeft) {
    struct Case { int32_t count; size_t bytesAfter; size_t recordBytes; bool ok; };
    // A count passes when count times recordBytes fits in the bytes after it. So 2*8 = 16 fits in
    // 16, 3*8 = 24 does not, and a negative count fails.
    const Case cases[] = {
        {0, 0, 8, true}, {2, 16, 8, true}, {3, 16, 8, false}, {-1, 16, 8, false},
        {5, 5, 0, true},  // a record of no fixed size takes at least a byte
        {6, 5, 0, false},
    };
    for (const Case& c : cases) {
        KFile out;
        out.WriteInt(c.count);
        out.WriteBytes(std::string(c.bytesAfter, '\0'));
        KFile in(out.Bytes());
        int32_t count = 77;
        EXPECT_EQ(in.ReadCount(count, c.recordBytes), c.ok) << c.count;
        EXPECT_EQ(count, c.ok ? c.count : 77);
    }
}

TEST(KFile, BlocksAreBackPatchedWithTheirLength) {
    KFile file;
    file.WriteInt(7);
    // BeginBlock reserves a length word and returns its place, and EndBlock fills it with the
    // bytes written after it, so inner blocks must end before outer ones.
    const size_t outer = file.BeginBlock();
    file.WriteInt(1);
    const size_t inner = file.BeginBlock();
    file.WriteDouble(2.5);
    file.EndBlock(inner);
    file.EndBlock(outer);
    file.WriteInt(9);
    KFile in(file.Bytes());
    int32_t v = 0;
    in.ReadInt(v);
    EXPECT_EQ(v, 7);
    // The outer length is 4 for the int 1, 4 for the inner length word and 8 for the double.
    in.ReadInt(v);
    EXPECT_EQ(v, 16);  // 1, then the inner length word and a double
    in.ReadInt(v);
    // This second read is the inner length word, 8 for the double alone.
    in.ReadInt(v);
    EXPECT_EQ(v, 8);
    // The length just read lets a reader skip a block's content without parsing it.
    in.Seek(in.GetPosition() + 8);
    in.ReadInt(v);
    EXPECT_EQ(v, 9);

    KFile counting;
    counting.WriteInt(1);
    const size_t mark = counting.BeginBlock();
    counting.WriteDouble(0);
    // kWithLengthWord counts the word itself, 4 + 8 = 12. Writing then continues at the end, 4 + 4
    // + 8 = 16, not at the patched word.
    counting.EndBlock(mark, KFile::BlockLength::kWithLengthWord);
    EXPECT_EQ(counting.Bytes().substr(4, 4), std::string("\x0C\0\0\0", 4));
    EXPECT_EQ(counting.GetPosition(), 16u);
}

TEST(KFileChooser, ScriptedAnswersAndCancelWithoutChooser) {
    std::string path = "unchanged";
    // With no chooser installed, Open cancels and path stays as it was.
    EXPECT_FALSE(KFileChooser::Open("PLT Files (*.plt)|*.plt||", "plt", path));
    {
        KScriptedFileChooser chooser;
        // Answers are used in order: the path for the first request and a cancel for the second.
        chooser.QueuePath("/tmp/a.plt");
        chooser.QueueCancel();
        EXPECT_TRUE(KFileChooser::Open("PLT Files (*.plt)|*.plt||", "plt", path));
        EXPECT_EQ(path, "/tmp/a.plt");
        EXPECT_FALSE(KFileChooser::Save("OUT Files (*.out)|*.out||", "OUT", "job", path));
        EXPECT_FALSE(KFileChooser::Save("", "", "", path));  // script ran out
        // Every request is recorded, even the cancelled one and the one that found the script
        // empty.
        ASSERT_EQ(chooser.Requests().size(), 3u);
        EXPECT_TRUE(chooser.Requests()[1].save);
        EXPECT_EQ(chooser.Requests()[1].defaultExtension, "OUT");
        EXPECT_EQ(chooser.Requests()[1].suggestedName, "job");
        // The three-argument Open asks with no start folder, unlike the four-argument form below.
        EXPECT_EQ(chooser.Requests()[0].startFolder, "");
        chooser.QueueCancel();
        EXPECT_FALSE(KFileChooser::Open("", "", "/tmp/patterns", path));
        EXPECT_EQ(chooser.Requests().back().startFolder, "/tmp/patterns");
    }
    // Leaving the scope uninstalls the chooser, and path still holds the one chosen, since the
    // cancels left it alone.
    EXPECT_EQ(KFileChooser::Installed(), nullptr);
    EXPECT_EQ(path, "/tmp/a.plt");
}
