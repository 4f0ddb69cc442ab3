/*
 * Tests KShapeTable: reading and writing its bracketed text form, the binary block written with
 * Save and read with Load, selection and lookup, ownership passed through unique_ptr, and drawing
 * shapes onto a KSurface. Read and SampleTable build the tables, and BlockBytes turns a table into
 * block bytes so that two tables can be compared byte for byte. Inked and InkBox reduce a drawn
 * surface to the box around its non-white pixels, which the draw tests compare against expected
 * device rectangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>
#include <memory>
#include <string>

#include "platform/testing/ktestoutput.h"
#include "core/draw/shape/kishape.h"
#include "core/draw/shape/kshape_box.h"
#include "core/draw/shape/kshape_ellipse.h"
#include "core/draw/shape/kshape_line.h"
#include "core/draw/shape/kshape_point.h"
#include "core/draw/shape/kshape_polygon.h"
#include "core/draw/shape/kshape_polyline.h"
#include "core/draw/shape/kshapetable.h"
#include "platform/file/kfile.h"
#include "core/model/geometry/kcomline.h"
#include "platform/surface/ksurface.h"

namespace {

// A table read from text lines written with LF ends.
std::unique_ptr<KShapeTable> Read(const std::string& text) {
    // The result of LoadText is ignored, so callers see whatever the parser kept, even on failure.
    auto table = std::make_unique<KShapeTable>();
    table->LoadText(text);
    return table;
}

// A shape of every element kind with non-default pens and brushes.
std::unique_ptr<KShapeTable> SampleTable() {
    // The first shape holds one element of each of six kinds, in the order point, line, polyline,
    // polygon, box, ellipse. The second has only a name and a size, with no memo and no elements.
    auto table = std::make_unique<KShapeTable>();
    auto shape = std::make_unique<KIShape>();
    shape->SetName("箭头");
    shape->SetMemo("a memo, with a comma");
    shape->SetSize(20, 10);
    shape->SetCenter(10, 5);
    auto point = std::make_unique<KShape_point>();
    point->SetPoint(3, -4);
    point->SetPen(0, 1, 0x0000FF);
    shape->AddEntity(std::move(point));
    auto line = std::make_unique<KShape_line>();
    line->GetCorners() = {0, 0, 20, 10};
    // 0x123456 is 1193046 in decimal, and the text form writes it first in the PEN item, ahead of
    // 2 and 3.
    line->SetPen(2, 3, 0x123456);
    line->SetBrush(7, 8);
    shape->AddEntity(std::move(line));
    auto polyline = std::make_unique<KShape_Polyline>();
    polyline->GetVertices().Add(0, 0);
    polyline->GetVertices().Add(5, 5);
    polyline->GetVertices().Add(10, 0);
    shape->AddEntity(std::move(polyline));
    auto polygon = std::make_unique<KShape_Polygon>();
    polygon->GetVertices().Add(1, 1);
    polygon->GetVertices().Add(9, 1);
    polygon->GetVertices().Add(5, 9);
    shape->AddEntity(std::move(polygon));
    auto box = std::make_unique<KShape_box>();
    box->GetCorners() = {2, 2, 18, 8};
    shape->AddEntity(std::move(box));
    auto ellipse = std::make_unique<KShape_ellipse>();
    ellipse->GetCorners() = {0, 0, 20, 10};
    ellipse->SetBrush(0, 0);
    shape->AddEntity(std::move(ellipse));
    table->AddShape(std::move(shape));
    auto second = std::make_unique<KIShape>();
    second->SetName("dot");
    second->SetSize(4, 4);
    table->AddShape(std::move(second));
    return table;
}

std::string BlockBytes(const KShapeTable& table) {
    KFile file;
    // A failed Save is reported here, but the bytes are still returned to the caller.
    EXPECT_TRUE(table.Save(&file));
    return file.Bytes();
}

// Every case line follows a NAME line that sets 1, 2, 3, 4. The expectations show that width and
// height change only as a pair, and the center likewise. They also show that a line without
// numbers leaves the name empty and that the leading '<' is optional.
TEST(KShapeTable, NameLineSetsTheFieldsItCanEnd) {
    struct Case { const char* line; const char* name; int w, h, x, y; };
    const Case cases[] = {
        {"<NAME,arrow,20,20,10,10>", "arrow", 20, 20, 10, 10},
        {"<NAME,arrow,20>", "arrow", 1, 2, 3, 4},
        {"<NAME,arrow,20,30,5,6,>", "arrow", 20, 30, 5, 6},
        {"<NAME,arrow,20,30,5>", "arrow", 20, 30, 3, 4},
        {"<NAME,arrow>", "", 1, 2, 3, 4},
        {"NAME,plain,7,8,9,10>", "plain", 7, 8, 9, 10},
    };
    for (const Case& c : cases) {
        auto table = Read(std::string("[\n<NAME,old,1,2,3,4>\n") + c.line + "\n]\n");
        ASSERT_EQ(table->GetShapeCount(), 1) << c.line;
        const KIShape* shape = table->GetAtShape(0);
        int w, h, x, y;
        shape->GetSize(w, h);
        shape->GetCenter(x, y);
        EXPECT_EQ(shape->GetName(), c.name) << c.line;
        EXPECT_EQ(w, c.w) << c.line;
        EXPECT_EQ(h, c.h) << c.line;
        EXPECT_EQ(x, c.x) << c.line;
        EXPECT_EQ(y, c.y) << c.line;
    }
}

// The expectations show several rules. A missing or short PEN or BRUSH item leaves the defaults
// PEN 0,0,1 and BRUSH -1,0. Numbers lose their fraction, and "x" reads as 0. A pen value too large
// for an int saves as 2147483647. Five polyline numbers are kept with a 0 added as the last y,
// while three are rejected. Text between items is skipped.
TEST(KShapeTable, ElementLinesKeepOrRejectTheirGeometry) {
    struct Case { const char* line; bool kept; const char* text; };
    const Case cases[] = {
        {"<POINT,5><PEN,255,0,1><BRUSH,-1,0>", false, ""},
        {"<POINT,5,6>", true, "<POINT,5,6><PEN,0,0,1><BRUSH,-1,0> "},
        {"<POLYLINE,0,0,10,10,20>", true, "<POLYLINE,0,0,10,10,20,0><PEN,0,0,1><BRUSH,-1,0> "},
        {"<POLYLINE,0,0,10>", false, ""},
        {"<LINE,1,2,3,4><PEN,255,2>", true, "<LINE,1,2,3,4><PEN,0,0,1><BRUSH,-1,0> "},
        {"<LINE,1.5,2,3,4>", true, "<LINE,1,2,3,4><PEN,0,0,1><BRUSH,-1,0> "},
        {"<BOX, -7,+2,x,4><PEN,255,2,3><BRUSH,5>", true, "<BOX,-7,2,0,4><PEN,255,2,3><BRUSH,-1,0> "},
        {"<ELLIPSE,0,0,20,10><BRUSH,3,4>", true, "<ELLIPSE,0,0,20,10><PEN,0,0,1><BRUSH,3,4> "},
        {"<POLYGON,1,2,3,4><PEN,99999999999,1,1>", true,
         "<POLYGON,1,2,3,4><PEN,2147483647,1,1><BRUSH,-1,0> "},
        // An item without a comma has no keyword: the line keeps the defaults.
        {"<LINE,><POINT><PEN,1,0,1>", false, ""},
        {"<POINT,1,2,> trailing <BRUSH,1,2>", true, "<POINT,1,2><PEN,0,0,1><BRUSH,1,2> "},
    };
    for (const Case& c : cases) {
        auto table = Read(std::string("[\n<NAME,s,1,1,0,0>\n") + c.line + "\n]\n");
        ASSERT_EQ(table->GetShapeCount(), 1) << c.line;
        const KIShape* shape = table->GetAtShape(0);
        ASSERT_EQ(shape->GetEntityCount(), c.kept ? 1 : 0) << c.line;
        if (c.kept) {
            EXPECT_EQ(shape->GetAtEntity(0)->SaveText(), c.text) << c.line;
        }
    }
    // POINT with no comma has no keyword, so no element is made. A bare "POINT,3,4" still makes a
    // point, but it saves as 0,0.
    auto pointOnly = Read("[\n<POINT><PEN,1,0,1>\n]\n");
    ASSERT_EQ(pointOnly->GetAtShape(0)->GetEntityCount(), 0);
    auto plain = Read("[\nPOINT,3,4\n]\n");
    ASSERT_EQ(plain->GetAtShape(0)->GetEntityCount(), 1);
    EXPECT_EQ(plain->GetAtShape(0)->GetAtEntity(0)->SaveText(),
              "<POINT,0,0><PEN,0,0,1><BRUSH,-1,0> ");
}

// The cases show these rules. A last shape missing its ']' is still kept. A second '[' drops the
// open shape. Lines outside brackets, blank lines, spaces around '[' and CR LF ends are all
// tolerated. Text with no '[' yields no shapes. After loading, the selection is 0 when any shape
// was read, and -1 otherwise.
TEST(KShapeTable, GroupsOpenAndCloseShapes) {
    struct Case { const char* what; const char* text; int count; const char* names; };
    const Case cases[] = {
        {"last shape lacks ]", "[\n<NAME,a,1,1,0,0>\n]\n[\n<NAME,b,1,1,0,0>\n", 2, "ab"},
        {"[ after [ discards", "[\n<NAME,a,1,1,0,0>\n[\n<NAME,b,1,1,0,0>\n]\n", 1, "b"},
        {"lines outside a shape", "]\n<NAME,x,1,1,0,0>\n\n  [  \r\n<NAME,c,1,1,0,0>\r\n]\r\n", 1, "c"},
        {"no [ at all", "<NAME,a,1,1,0,0>\n<POINT,1,1>\n", 0, ""},
        {"unknown keywords", "[\n<FOO,1,2>\n<AB,1>\n<NAME,d,1,1,0,0>\n]", 1, "d"},
    };
    for (const Case& c : cases) {
        auto table = Read(c.text);
        ASSERT_EQ(table->GetShapeCount(), c.count) << c.what;
        for (int i = 0; i < c.count; ++i) {
            // Every expected name is one character long, so names[i] is the name of shape i.
            EXPECT_EQ(table->GetAtShape(i)->GetName(), std::string(1, c.names[i])) << c.what;
        }
        EXPECT_EQ(table->GetCurSel(), c.count ? 0 : -1) << c.what;
    }
}

TEST(KShapeTable, TextFileRoundTrip) {
    auto table = SampleTable();
    std::string bytes;
    // The prefix holds 27 bytes: "[\r\n" (3), "<NAME," (6), the four GBK name bytes,
    // ",20,10,10,5>" (12) and "\r\n" (2).
    ASSERT_TRUE(table->SaveText(bytes));
    // GBK names, CR LF line ends, the elements' trailing blank.
    EXPECT_EQ(bytes.substr(0, 27), "[\r\n<NAME,\xBC\xFD\xCD\xB7,20,10,10,5>\r\n");
    EXPECT_NE(bytes.find("<MEMO,a memo, with a comma>\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("<LINE,0,0,20,10><PEN,1193046,2,3><BRUSH,7,8> \r\n"), std::string::npos);
    EXPECT_NE(bytes.find("<POLYLINE,0,0,5,5,10,0><PEN,0,0,1><BRUSH,-1,0> \r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("<MEMO,>"), std::string::npos);  // the second shape has no memo

    KShapeTable loaded;
    // A stale selection of 5 is replaced by 0 once LoadText reads shapes.
    loaded.SetCurSel(5);
    ASSERT_TRUE(loaded.LoadText(bytes));
    EXPECT_EQ(loaded.GetCurSel(), 0);
    std::string again;
    ASSERT_TRUE(loaded.SaveText(again));
    // Saving the loaded table gives back the very same bytes, so reading loses nothing that
    // writing puts out.
    EXPECT_EQ(again, bytes);
    EXPECT_EQ(loaded.GetAtShape(0)->GetMemo(), "a memo, with a comma");
    EXPECT_EQ(loaded.GetAtShape(0)->GetEntityCount(), 6);

    KShapeTable empty;
    std::string nothing = "stale";
    // On an empty table SaveText still succeeds and clears the output instead of keeping "stale".
    ASSERT_TRUE(empty.SaveText(nothing));
    EXPECT_TRUE(nothing.empty());
}

// What would read back as something else is refused on saving; what cannot
// be decoded fails the reading instead of losing lines.
TEST(KShapeTable, TextFileRefusesWhatWouldNotReadBack) {
    // A comma, CR or LF in a name, a line break in a memo, or a character with no GBK form makes
    // SaveText return false. A comma in a memo is accepted.
    struct SaveCase { const char* name; const char* memo; bool ok; };
    const SaveCase saves[] = {
        {"arrow", "memo, with a comma", true}, {"a,b", "", false}, {"a\nb", "", false},
        {"a\rb", "", false}, {"ok", "two\nlines", false}, {"ok", "cr\r", false},
        {"\xF0\x9F\x98\x80", "", false},  // no GBK character for an emoji
    };
    for (const SaveCase& c : saves) {
        KShapeTable table;
        auto shape = std::make_unique<KIShape>();
        shape->SetName(c.name);
        shape->SetMemo(c.memo);
        table.AddShape(std::move(shape));
        std::string bytes = "stale";
        EXPECT_EQ(table.SaveText(bytes), c.ok) << c.name << c.memo;
    }

    struct LoadCase { const char* what; std::string text; bool ok; int count; };
    // Bytes that cannot be decoded fail LoadText even in an unknown item or a stray line. The
    // table is then left empty, even when a good shape came before the bad part.
    const LoadCase loads[] = {
        {"good", "[\n<NAME,a,1,1,0,0>\n<POINT,1,1>\n]\n", true, 1},
        {"bad name", "[\n<NAME,\xFF\xFF,1,1,0,0>\n]\n", false, 0},
        {"bad element", "[\n<NAME,a,1,1,0,0>\n]\n[\n<POINT,1,1><X,\x81>\n]\n", false, 0},
        {"bad stray line", "\xFF\n[\n<NAME,a,1,1,0,0>\n]\n", false, 0},
    };
    for (const LoadCase& c : loads) {
        KShapeTable table;
        EXPECT_EQ(table.LoadText(c.text), c.ok) << c.what;
        EXPECT_EQ(table.GetShapeCount(), c.count) << c.what;
    }
}

TEST(KShapeTable, TextFileOnDisk) {
    const std::string folder = TestOutputDir().string() + "/shape";
    std::filesystem::create_directories(folder);
    auto table = SampleTable();
    ASSERT_TRUE(table->SaveTextFile(folder + "/Shape.txt"));
    KShapeTable loaded;
    ASSERT_TRUE(loaded.LoadTextFile(folder + "/Shape.txt"));
    // The two tables are compared through their block bytes, not through the text.
    EXPECT_EQ(BlockBytes(loaded), BlockBytes(*table));
    EXPECT_FALSE(loaded.LoadTextFile(folder + "/missing.txt"));
    // A failed load keeps the two shapes read before it.
    EXPECT_EQ(loaded.GetShapeCount(), 2);
    EXPECT_FALSE(loaded.LoadTextFile(folder));  // a folder is no file
}

// An empty table starts with selection -1 and shape size 8.0.
TEST(KShapeTable, SelectionAndLookup) {
    KShapeTable table;
    EXPECT_EQ(table.GetCurSel(), -1);
    EXPECT_EQ(table.GetShapeSize(), 8.0);
    for (const char* name : {"a", "b", "a"}) {
        auto shape = std::make_unique<KIShape>();
        shape->SetName(name);
        table.AddShape(std::move(shape));
    }
    // With three shapes, 7 is out of range and the selection falls back to 0.
    table.SetCurSel(7);
    EXPECT_EQ(table.GetCurSel(), 0);
    table.SetCurSel(2);
    EXPECT_EQ(table.GetCurSel(), 2);
    // Looking up a shape by name returns the first match, index 0, not the later "a" at index 2.
    EXPECT_EQ(table.GetAtShape("a"), table.GetAtShape(0));
    EXPECT_EQ(table.GetAtShape("c"), nullptr);
    EXPECT_EQ(table.GetAtShape(3), nullptr);
    EXPECT_EQ(table.GetAtShape(-1), nullptr);
}

TEST(KShapeTable, OwnershipPassesAsTheOperationsSay) {
    KShapeTable table;
    table.AddShape(std::make_unique<KIShape>());
    auto outside = std::make_unique<KIShape>();
    KIShape* raw = outside.get();
    // Inserting at count is out of range: the shape comes back.
    std::unique_ptr<KIShape> back = table.InsertAtShape(1, std::move(outside));
    EXPECT_EQ(back.get(), raw);
    // An insert that takes the shape returns nullptr, and one that refuses returns it. SetAtShape
    // and RemoveAtShape hand back the shape they displace.
    EXPECT_EQ(table.InsertAtShape(0, std::move(back)), nullptr);
    EXPECT_EQ(table.GetAtShape(0), raw);
    auto replacement = std::make_unique<KIShape>();
    KIShape* replacementRaw = replacement.get();
    std::unique_ptr<KIShape> replaced = table.SetAtShape(0, std::move(replacement));
    EXPECT_EQ(replaced.get(), raw);
    EXPECT_EQ(table.GetAtShape(0), replacementRaw);
    std::unique_ptr<KIShape> removed = table.RemoveAtShape(0);
    EXPECT_EQ(removed.get(), replacementRaw);
    EXPECT_EQ(table.GetShapeCount(), 1);
    EXPECT_EQ(table.RemoveAtShape(5), nullptr);
}

TEST(KShapeTable, BinaryBlockRoundTrip) {
    auto table = SampleTable();
    // The layout is a 4-byte length of 5, the tag, the 8-byte double 1.0 (bytes
    // 0,0,0,0,0,0,F0,3F), the count 2, and the name length 4. These add up to 4 + 5 + 8 + 4 + 4 =
    // 25 bytes, and the four name bytes make 29.
    std::string bytes = BlockBytes(*table);
    // Tag "Shape", version 1.0, two shapes, then the first name in GBK.
    const std::string head("\x05\0\0\0Shape\0\0\0\0\0\0\xF0\x3F\x02\0\0\0\x04\0\0\0\xBC\xFD\xCD\xB7", 29);
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    KFile in(bytes);
    KShapeTable loaded;
    // Load returns 1 on success and 0 on failure.
    ASSERT_EQ(loaded.Load(&in), 1);
    EXPECT_EQ(loaded.GetShapeCount(), 2);
    EXPECT_EQ(BlockBytes(loaded), bytes);
}

TEST(KShapeTable, BinaryBlockFailures) {
    const std::string good = BlockBytes(*SampleTable());
    std::string badTag = good;
    // Changing the first tag byte to 's' gives a tag of the right length that no longer matches.
    badTag[4] = 's';
    std::string longTag = good;
    longTag[0] = 6;
    // First shape's element count: after the tag, version, count, two
    // strings (4 + 4 and 4 + 20 bytes) and four numbers.
    const size_t elementCount = 9 + 8 + 4 + 8 + 24 + 16;
    std::string hugeElements = good;
    std::memcpy(&hugeElements[elementCount], "\xFF\xFF\xFF\x7F", 4);
    std::string unknownElement = good;
    // The byte right after the element count is the first element's id, and 9 is not a known id.
    unknownElement[elementCount + 4] = 9;
    std::string hugeShapes = good;
    // Offset 17 = 9 + 8 holds the shape count. The bytes FF FF FF 7F read little-endian give
    // 2147483647, and FF FF FF FF gives -1.
    std::memcpy(&hugeShapes[17], "\xFF\xFF\xFF\x7F", 4);
    std::string negativeShapes = good;
    std::memcpy(&negativeShapes[17], "\xFF\xFF\xFF\xFF", 4);
    struct Case { const char* what; std::string bytes; int kept; };
    const Case cases[] = {
        {"wrong tag", badTag, 0},           {"tag of another length", longTag, 0},
        {"huge element count", hugeElements, 0}, {"unknown element id", unknownElement, 0},
        {"huge shape count", hugeShapes, 0}, {"negative shape count", negativeShapes, 0},
        {"cut in the second shape", good.substr(0, good.size() - 3), 1},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        KFile in(c.bytes);
        KShapeTable table;
        // Each table starts with one shape, so the kept counts show that Load drops it and keeps
        // only the shapes fully read before the failure.
        table.AddShape(std::make_unique<KIShape>());
        EXPECT_EQ(table.Load(&in), 0) << c.what;
        EXPECT_EQ(table.GetShapeCount(), c.kept) << c.what;
    }
}

// The pixels of a surface that are not white.
std::vector<KDevicePoint> Inked(const KSurface& surface) {
    std::vector<KDevicePoint> inked;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x) {
            if (surface.GetPixel(x, y) != kColorWhite) {
                inked.push_back({x, y});
            }
        }
    }
    return inked;
}

// The box around the inked pixels; left > right when nothing is inked.
KDeviceRect InkBox(const KSurface& surface) {
    // Any inked pixel replaces both starting sides, so a surface with no ink keeps left > right.
    // On a 40 by 40 surface that box is {40, 40, -1, -1}.
    KDeviceRect box{surface.GetWidth(), surface.GetHeight(), -1, -1};
    for (KDevicePoint p : Inked(surface)) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

TEST(KShapeTableDraw, EllipseStartsAndEndsOnItsRightmostPoint) {
    KShape_ellipse ellipse;
    ellipse.GetCorners() = {0, 0, 20, 10};
    std::vector<double> xs, ys;
    ellipse.AppendSegments(xs, ys);
    // Each segment puts two points into xs and ys, so 66 values make 33 segments. (20, 5) is the
    // right end of the box 0..20 by 0..10, at half its height.
    ASSERT_EQ(xs.size(), 66u);  // 33 segments
    EXPECT_EQ(xs.front(), 20.0);
    EXPECT_EQ(ys.front(), 5.0);
    EXPECT_EQ(xs.back(), 20.0);
    EXPECT_EQ(ys.back(), 5.0);
    // Odd index i holds the end of one segment and i + 1 the start of the next.
    for (size_t i = 1; i + 1 < xs.size(); i += 2) {
        EXPECT_EQ(xs[i], xs[i + 1]);  // each segment starts where the last ended
        EXPECT_EQ(ys[i], ys[i + 1]);
    }

    KSurface surface(200, 200);
    ellipse.SetPen(0, 1, 0x0000FF);
    // At offset 100 and scale 2 the box spans 100..140 by 100..120. The bottom point (10, 10)
    // lands on (120, 120).
    ellipse.Draw(&surface, 100, 100, 2.0);
    const KDeviceRect box = InkBox(surface);
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.top, 100);
    EXPECT_EQ(box.bottom, 120);
    // (140, 110) starts the first segment; whether the surface inks it
    // depends on how it ends the short steep segments there.
    EXPECT_GE(box.right, 139);
    EXPECT_LE(box.right, 140);
    EXPECT_EQ(surface.GetPixel(120, 120), 0x0000FFu);
    EXPECT_EQ(surface.GetCurrentPen(), KPen());  // the caller's pen is back
}

// One segment is put in first, so the count shows that CreateComline adds to the line rather than
// replacing its contents. A box gives four segments, an open polyline one fewer than its vertices,
// and a closed polygon as many as its vertices.
TEST(KShapeTableDraw, SegmentsAndInkOfEachElement) {
    struct Case {
        const char* line;
        int elements;
        size_t segments;
        KDeviceRect ink;  // drawn at offset (10, 10), scale 1
    };
    const KDeviceRect none{40, 40, -1, -1};
    // At offset 10 the box 0..4 by 0..3 inks 10..14 by 10..13. The polyline ends at (4, 3), but
    // its last row is 12 because its end pixel is not drawn.
    const Case cases[] = {
        {"<POINT,3,4><PEN,255,0,1>", 1, 0, {13, 14, 13, 14}},
        {"<LINE,0,0,5,0>", 1, 1, {10, 10, 14, 10}},  // the end pixel is not drawn
        {"<BOX,0,0,4,3>", 1, 4, {10, 10, 14, 13}},
        {"<POLYLINE,0,0,4,0,4,3>", 1, 2, {10, 10, 14, 12}},
        {"<POLYLINE,2,2,2>", 0, 0, none},  // too few numbers: rejected
        {"<POLYGON,0,0,6,0>", 1, 2, none}, // two vertices: segments, no drawing
        {"<POLYGON,0,0,8,0,8,6,0,6>", 1, 4, {10, 10, 18, 16}},
    };
    for (const Case& c : cases) {
        auto table = Read(std::string("[\n") + c.line + "\n]\n");
        const KIShape* shape = table->GetAtShape(0);
        ASSERT_EQ(shape->GetEntityCount(), c.elements) << c.line;
        KComline line;
        line.AddSegment(-1, -1, -2, -2);
        shape->CreateComline(line);  // appends
        EXPECT_EQ(line.GetSegmentCount(), 1 + int(c.segments)) << c.line;
        KSurface surface(40, 40);
        shape->Draw(&surface, 10, 10, 1.0);
        EXPECT_EQ(InkBox(surface), c.ink) << c.line;
    }
    // A single vertex gives no segment at all.
    KShape_Polyline single;
    single.GetVertices().Add(2, 2);
    std::vector<double> noneX, noneY;
    single.AppendSegments(noneX, noneY);
    EXPECT_TRUE(noneX.empty());

    auto point = Read("[\n<POINT,3,4><PEN,255,0,1>\n]\n");
    KSurface surface(40, 40);
    point->GetAtShape(0)->Draw(&surface, 10, 10, 1.5);
    // PEN 255 is colour 0x0000FF, which is the value read back from the inked pixel.
    EXPECT_EQ(surface.GetPixel(14, 16), 0x0000FFu);  // trunc(4.5 + 10), trunc(6 + 10)
}

// The bitmap is as large as the shape, 9 by 9. The lines use the default pen colour 0, black, and
// (0, 4) and (4, 8) lie on the two bars.
TEST(KShapeTableDraw, BitmapShowsTheShapeOnWhite) {
    auto table = Read("[\n<NAME,cross,9,9,4,4>\n<LINE,0,4,9,4>\n<LINE,4,0,4,9>\n]\n");
    KSurface screen(10, 10);
    QImage picture = table->GetAtShape(0)->CreateBitmap(&screen);
    ASSERT_EQ(picture.width(), 9);
    ASSERT_EQ(picture.height(), 9);
    EXPECT_EQ(picture.pixelColor(0, 4), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(4, 8), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::white));
    const std::string folder = TestOutputDir().string() + "/shape";
    std::filesystem::create_directories(folder);
    // The picture is saved at ten times its size for a person to look at. Nothing reads it back.
    picture.scaled(90, 90).save(QString::fromStdString(folder + "/cross.png"));

    // No picture for a shape without pixels, nor for one whose mistyped size
    // would take gigabytes.
    struct Case { int width, height; };
    // 16000 by 16000 is 256,000,000 pixels. 100000 by 1 is only 100000 pixels, so its expected
    // null shows that one long side alone is enough to refuse a picture.
    for (const Case& c : {Case{0, 0}, Case{9, 0}, Case{16000, 16000}, Case{100000, 1}}) {
        KIShape shape;
        shape.SetSize(c.width, c.height);
        EXPECT_TRUE(shape.CreateBitmap(&screen).isNull()) << c.width << "x" << c.height;
    }
}

}  // namespace
