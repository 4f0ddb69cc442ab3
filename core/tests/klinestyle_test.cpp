/*
 * Tests the line, text and surface style records and the table of line styles. It checks what
 * reversing a line type does, the setters that address one record or all of them, and the fifteen
 * built-in styles. It also checks the byte layout of saved records, table blocks made of a count,
 * the styles and the selected index, and loads that fail part way or as a whole. IntAt reads one
 * saved integer back by byte offset.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/draw/style/klineproperty.h"
#include "core/draw/style/klinepropertytable.h"
#include "core/draw/style/ksurfaceproperty.h"
#include "core/draw/style/ktextproperty.h"
#include "platform/file/kfile.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/knamespace.h"

namespace {

// memcpy allows any offset, aligned or not; the value is read in the host's byte order.
int32_t IntAt(const std::string& bytes, size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

TEST(KLineStyle, ReverseSwapsOnlyTheOneSidedTypes) {
    struct Case { int32_t type, reversed; };
    // Types 3, 4 and 5 swap with 6, 7 and 8. Every other type, including -1, stays as it is, and
    // reversing twice restores the start.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 6}, {4, 7}, {5, 8}, {6, 3}, {7, 4},
                          {8, 5}, {9, 9}, {10, 10}, {14, 14}, {-1, -1}};
    for (const Case& c : cases) {
        KLineProperty style;
        style.SetType(c.type);
        style.Reverse();
        EXPECT_EQ(style.GetType(), c.reversed) << c.type;
        style.Reverse();
        EXPECT_EQ(style.GetType(), c.type) << c.type;
    }
}

TEST(KLineStyle, SettersAddressAllRecordsOrOne) {
    KLineProperty style;
    // With one argument, SetSegm sets both segments of every record.
    style.SetSegm(7);
    for (int r = 0; r < KLineProperty::kRecordCount; ++r) {
        EXPECT_EQ(style.GetAtProp(r).segm[0], 7);
        EXPECT_EQ(style.GetAtProp(r).segm[1], 7);
    }
    KLineProperty other;
    // With two arguments, the first picks the segment: segment 1 becomes 7 in every record, and
    // segment 0 keeps 0.
    other.SetSegm(1, 7);
    for (int r = 0; r < KLineProperty::kRecordCount; ++r) {
        EXPECT_EQ(other.GetAtProp(r).segm[0], 0);
        EXPECT_EQ(other.GetAtProp(r).segm[1], 7);
    }
    other.SetWidth(2, 5);
    // Only record 2 changed, so the no-argument getter still reads the default width 1.
    EXPECT_EQ(other.GetWidth(), 1);
    EXPECT_EQ(other.GetWidth(2), 5);
    other.SetColor(0x123456);
    // The one-argument SetColor reached every record, and SetBlankColor(3, 9) reached record 3
    // only, so the default blank colour 0xFFFFFF remains elsewhere.
    other.SetBlankColor(3, 9);
    EXPECT_EQ(other.GetColor(3), 0x123456);
    EXPECT_EQ(other.GetBlankColor(), 0xFFFFFF);
    EXPECT_EQ(other.GetBlankColor(3), 9);
}

TEST(KLineStyle, StandardTableHoldsTheFifteenStyles) {
    // Per style: distance, wave width and height of every record, and the two
    // segments of records 0 to 3.
    struct Row { int32_t dis; int32_t segs[4][2]; };
    const Row solid = {1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}};
    const Row one = {4, {{0, 0}, {4, 4}, {0, 0}, {0, 0}}};
    const Row two = {4, {{0, 0}, {4, 4}, {4, 4}, {0, 0}}};
    const Row three = {4, {{0, 0}, {4, 4}, {4, 4}, {4, 4}}};
    // Indexed by style type. Styles 3/6, 4/7 and 5/8 share rows, the same pairs that Reverse
    // swaps.
    const Row rows[KLinePropertyTable::kStandardCount] = {
        solid, {4, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}}, {1, {{4, 4}, {4, 4}, {4, 4}, {4, 4}}},
        one, two, three, one, two, three, one, solid, solid, solid, solid,
        {1, {{16, 4}, {16, 4}, {16, 4}, {16, 4}}}};
    KLinePropertyTable table;
    ASSERT_EQ(table.GetLinePropCount(), KLinePropertyTable::kStandardCount);
    for (int i = 0; i < KLinePropertyTable::kStandardCount; ++i) {
        const KLineProperty* style = table.GetAtLineProp(i);
        EXPECT_EQ(style->GetType(), i);
        for (int r = 0; r < KLineProperty::kRecordCount; ++r) {
            const LINEPROPERTY& record = style->GetAtProp(r);
            EXPECT_EQ(record.dis, rows[i].dis) << i << "/" << r;
            EXPECT_EQ(record.segm[0], rows[i].segs[r][0]) << i << "/" << r;
            EXPECT_EQ(record.segm[1], rows[i].segs[r][1]) << i << "/" << r;
            EXPECT_EQ(record.width, 1);
            EXPECT_EQ(record.color, 0);
            EXPECT_EQ(record.wenW, 8);
            EXPECT_EQ(record.wenH, 4);
            EXPECT_EQ(record.blankColor, 0xFFFFFF);
        }
    }
    // The indices 15 and -1, both out of range, return style 0, and style 0 is also the default
    // selection.
    EXPECT_EQ(table.GetAtLineProp(15), table.GetAtLineProp(0));
    EXPECT_EQ(table.GetAtLineProp(-1), table.GetAtLineProp(0));
    EXPECT_EQ(table.GetSelectProp(), table.GetAtLineProp(0));
    table.SetSelectLineProp(4);
    EXPECT_EQ(table.GetSelectProp(), table.GetAtLineProp(4));
}

TEST(KLineStyle, LineStyleRecordIs152BytesAndReadsBack) {
    KLineProperty style;
    style.SetType(7);
    style.SetDis(2, 11);
    style.SetSegm(3, 1, 5);
    style.SetColor(1, 0x0000FF);
    // GetAtProp returns a writable record, which sets a field that has no setter.
    style.GetAtProp(0).reserved = 42;
    KFile file;
    ASSERT_TRUE(style.Save(&file));
    const std::string& bytes = file.Bytes();
    // 8 bytes before the records, then four records of 36 bytes each: 8 + 4 * 36 = 152.
    ASSERT_EQ(bytes.size(), 152u);
    EXPECT_EQ(IntAt(bytes, 4), 7);            // type
    EXPECT_EQ(IntAt(bytes, 8), 42);           // record 0, reserved
    // Record r starts at 8 + 36 * r. Within a record, reserved is at +0, segment 1 at +8, distance
    // at +16 and colour at +28.
    EXPECT_EQ(IntAt(bytes, 8 + 36 * 1 + 28), 0x0000FF);  // record 1, colour
    EXPECT_EQ(IntAt(bytes, 8 + 36 * 2 + 16), 11);        // record 2, distance
    EXPECT_EQ(IntAt(bytes, 8 + 36 * 3 + 8), 5);          // record 3, segment 1

    KFile in(bytes);
    KLineProperty loaded;
    ASSERT_TRUE(loaded.Load(&in, 1.0));
    EXPECT_EQ(loaded.GetType(), 7);
    for (int r = 0; r < KLineProperty::kRecordCount; ++r) {
        EXPECT_EQ(loaded.GetAtProp(r), style.GetAtProp(r)) << r;
    }

    // A record cut inside record 1 keeps what was read and leaves the rest.
    KFile cut(bytes.substr(0, 8 + 36 + 20));
    KLineProperty partial;
    partial.SetColor(0x777777);
    EXPECT_FALSE(partial.Load(&cut, 1.0));
    EXPECT_EQ(partial.GetType(), 7);
    EXPECT_EQ(partial.GetAtProp(0).reserved, 42);
    // Load returns false, but what it read before the cut stays. Record 1's colour keeps the value
    // set before loading, and record 2's distance keeps the default 1.
    EXPECT_EQ(partial.GetColor(1), 0x777777);
    EXPECT_EQ(partial.GetDis(2), 1);
}

TEST(KLineStyle, TableBlockReplacesTheStylesAndRoundTrips) {
    KLinePropertyTable table;
    table.SetSelectLineProp(3);
    KFile file;
    ASSERT_TRUE(table.Save(&file));
    // The count, fifteen 152-byte styles and the selected index: 4 + 2280 + 4 = 2288 bytes.
    ASSERT_EQ(file.Bytes().size(), 4u + 152u * 15u + 4u);
    EXPECT_EQ(IntAt(file.Bytes(), 0), 15);
    // The last integer is the selected index set above.
    EXPECT_EQ(IntAt(file.Bytes(), file.Bytes().size() - 4), 3);

    // A table with two user styles (and an edited built-in one) keeps 15 + 2
    // styles, byte for byte, through any number of save and load cycles.
    KLinePropertyTable edited;
    edited.GetAtLineProp(2)->SetColor(0x0000FF);
    KFile block;
    KLineProperty user;
    user.SetType(7);
    user.SetWidth(3);
    // A hand-built block: a count of 17, the fifteen built-ins with style 2 recoloured, the user
    // style twice, and selected index 16.
    block.WriteInt(17);
    for (int i = 0; i < 15; ++i) {
        edited.GetAtLineProp(i)->Save(&block);
    }
    user.Save(&block);
    user.Save(&block);
    block.WriteInt(16);
    std::string bytes = block.Bytes();
    // Each cycle loads the last saved bytes and saves them again, so any drift would show by the
    // second cycle.
    for (int cycle = 0; cycle < 3; ++cycle) {
        KLinePropertyTable loaded;
        KFile in(bytes);
        ASSERT_TRUE(loaded.Load(&in, 1.0));
        EXPECT_EQ(loaded.GetLinePropCount(), 17);
        EXPECT_EQ(loaded.GetAtLineProp(2)->GetColor(0), 0x0000FF);
        EXPECT_EQ(loaded.GetAtLineProp(16)->GetWidth(0), 3);
        EXPECT_EQ(loaded.GetSelectLineIndex(), 16);
        KFile out;
        ASSERT_TRUE(loaded.Save(&out));
        EXPECT_EQ(out.Bytes(), bytes) << cycle;
        bytes = out.Bytes();
    }

    // Loading again replaces what an earlier load brought.
    KLinePropertyTable reused;
    KFile first(bytes);
    ASSERT_TRUE(reused.Load(&first, 1.0));
    KFile second(file.Bytes());
    // Loading the 15-style block after the 17-style one drops the two extra styles and restores
    // style 2's colour 0: a load replaces, it does not merge.
    ASSERT_TRUE(reused.Load(&second, 1.0));
    EXPECT_EQ(reused.GetLinePropCount(), 15);
    EXPECT_EQ(reused.GetAtLineProp(2)->GetColor(0), 0);

    // A block of fewer styles than the built-in ones keeps the rest of them.
    KFile shortBlock;
    // A count of 1 replaces style 0 with the user style of type 7; styles 1 to 14 stay built-in,
    // and the count stays 15.
    shortBlock.WriteInt(1);
    user.Save(&shortBlock);
    shortBlock.WriteInt(0);
    KFile in(shortBlock.Bytes());
    KLinePropertyTable fewer;
    ASSERT_TRUE(fewer.Load(&in, 1.0));
    EXPECT_EQ(fewer.GetLinePropCount(), 15);
    EXPECT_EQ(fewer.GetAtLineProp(0)->GetType(), 7);
    EXPECT_EQ(fewer.GetAtLineProp(14)->GetType(), 14);
}

TEST(KLineStyle, TableBlockRejectsCountsTheFileCannotHold) {
    struct Case { const char* what; int32_t count; size_t styles; };
    // Only two styles and one index follow each count, so -1, the largest int32 and 3 all claim
    // more than the bytes hold.
    const Case cases[] = {{"negative", -1, 0}, {"huge", 0x7FFFFFFF, 0}, {"one too many", 3, 0}};
    for (const Case& c : cases) {
        KFile file;
        file.WriteInt(c.count);
        KLineProperty().Save(&file);
        KLineProperty().Save(&file);
        file.WriteInt(1);
        KFile in(file.Bytes());
        KLinePropertyTable table;
        EXPECT_FALSE(table.Load(&in, 1.0)) << c.what;
        // A rejected block leaves the fifteen built-ins, and the selected index reads -1.
        EXPECT_EQ(table.GetLinePropCount(), 15) << c.what;
        EXPECT_EQ(table.GetSelectLineIndex(), -1) << c.what;
    }
}

TEST(KLineStyle, TextPropertyDefaultsAndRecord) {
    KTextProperty text;
    const KLogFont& font = text.GetProp().logFont;
    EXPECT_EQ(text.GetFaceName(), "宋体");
    EXPECT_EQ(font.height, 20);
    EXPECT_EQ(font.width, 0);
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(font.charSet, 134);
    EXPECT_EQ(font.pitchAndFamily, 2);
    EXPECT_EQ(text.GetProp().values[0], 0xFFFFFF);

    KFile file;
    ASSERT_TRUE(text.Save(&file));
    const std::string& bytes = file.Bytes();
    // Within the 72 bytes, height is at 0, weight at 16, the character set is byte 23, the face
    // name starts at 28 and values[0] is at 60.
    ASSERT_EQ(bytes.size(), 72u);
    EXPECT_EQ(IntAt(bytes, 0), 20);
    EXPECT_EQ(IntAt(bytes, 16), 400);
    EXPECT_EQ(static_cast<unsigned char>(bytes[23]), 134);  // character set
    EXPECT_EQ(bytes.substr(28, 5), std::string("\xCB\xCE\xCC\xE5\0", 5));  // GBK face
    EXPECT_EQ(IntAt(bytes, 60), 0xFFFFFF);

    KTextProperty loaded;
    // A height and face different from the record make the reload below show that Load overwrites
    // both.
    loaded.GetProp().logFont.height = 99;
    loaded.SetFaceName("Arial");
    KFile in(bytes);
    ASSERT_TRUE(loaded.Load(&in, 1.0));
    KFile again;
    loaded.Save(&again);
    EXPECT_EQ(again.Bytes(), bytes);
}

TEST(KLineStyle, TextStyleLoadFailsWholeOnBadRecords) {
    KTextProperty original;
    original.SetFaceName("黑体");
    KFile file;
    ASSERT_TRUE(original.Save(&file));
    std::string undecodable = file.Bytes();
    undecodable[28] = '\xFF';  // no GBK character starts with FF
    // The three records are a bad first face byte, one byte short of 72, and a cut inside the face
    // name at 30 bytes.
    const std::string records[] = {undecodable, file.Bytes().substr(0, 71), file.Bytes().substr(0, 30)};
    for (const std::string& record : records) {
        KTextProperty loaded;
        loaded.GetProp().logFont.height = 99;
        KFile in(record);
        EXPECT_FALSE(loaded.Load(&in, 1.0)) << record.size();
        // Unlike a line style, a text style that fails to load keeps every field it had before.
        EXPECT_EQ(loaded.GetProp().logFont.height, 99) << record.size();  // unchanged
        EXPECT_EQ(loaded.GetFaceName(), "宋体") << record.size();
    }
}

TEST(KLineStyle, TextFaceNameKeepsItsTerminator) {
    KTextProperty text;
    // 20 Chinese characters are 40 GBK bytes: the face keeps 15 whole ones.
    std::string longName;
    for (int i = 0; i < 20; ++i) {
        longName += "宋";
    }
    ASSERT_TRUE(text.SetFaceName(longName));
    EXPECT_EQ(text.GetFaceName(), longName.substr(0, 15 * 3));
    EXPECT_EQ(text.GetProp().logFont.faceName[31], '\0');
}

TEST(KLineStyle, SurfaceRecordReadsBack) {
    KSurfaceProperty surface;
    // The default surface colour is white.
    EXPECT_EQ(surface.GetColor(), 0xFFFFFF);
    surface.SetColor(0x00FF00);
    surface.SetShapeName("斜线");
    KFile file;
    ASSERT_TRUE(surface.Save(&file));
    // Compared byte for byte with the expected 12-byte record of this colour and name.
    EXPECT_EQ(file.Bytes(), std::string("\x00\xFF\x00\x00\x04\x00\x00\x00\xD0\xB1\xCF\xDF", 12));
    KFile in(file.Bytes());
    KSurfaceProperty loaded;
    ASSERT_TRUE(loaded.Load(&in, 1.0));
    EXPECT_EQ(loaded.GetProp(), surface.GetProp());
}

TEST(KLineStyle, CloneGoesThroughTheGivenFactory) {
    KLineProperty line;
    line.SetType(12);
    line.SetWenH(2, 9);
    KSurfaceProperty surface;
    surface.SetShapeName("dots");
    KTextProperty text;
    text.SetFaceName("Arial");
    // Without a factory, Clone returns no object.
    EXPECT_EQ(line.Clone(nullptr), nullptr);
    KNameSpace factory;
    const KObjectProperty* originals[] = {&line, &surface, &text};
    // Each kind of property, cloned through the KNameSpace factory, keeps its property type and
    // saves the same bytes as its original.
    for (const KObjectProperty* original : originals) {
        std::unique_ptr<KObjectProperty> clone = original->Clone(&factory);
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetPropertyType(), original->GetPropertyType());
        KFile a, b;
        original->Save(&a);
        clone->Save(&b);
        EXPECT_EQ(a.Bytes(), b.Bytes()) << original->GetPropertyType();
    }
}

TEST(KLineStyle, CopyFromAnotherKindChangesNothing) {
    KLineProperty line;
    line.SetType(5);
    KSurfaceProperty surface;
    // Copy between different kinds changes nothing in either direction; only a copy between the
    // same kind takes the type over.
    line.Copy(surface);
    EXPECT_EQ(line.GetType(), 5);
    surface.SetColor(3);
    surface.Copy(line);
    EXPECT_EQ(surface.GetColor(), 3);
    KLineProperty other;
    other.Copy(line);
    EXPECT_EQ(other.GetType(), 5);
}

}  // namespace
