/*
 * Tests for the grading data. A fixture builds one record of each kind over four points registered
 * in a read context, and each test checks one area against it: byte layout and reloading, dropping
 * records when a point is deleted, size-table columns, finders and data collection, copy and clone
 * rules, and drawing. Saved, Hex, ExpectTruncationsFail and RecordingDC come from the shared
 * grading test support. Object references in the bytes are the points' positions in that context.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/base/kreadcopydata.h"
#include "core/model/registry/knamespace.h"
#include "core/testing/pixel_canvas.h"
#include "grading_test_support.h"
#include "pattern/grading/kmarkdata.h"
#include "platform/testing/ktestoutput.h"

using namespace grading_test;

namespace {

// Grading data with one record of each kind and one graded piece over
// points the fixture owns (objects 0 to 3 of the context).
struct MarkFixture {
    // The order of registration below fixes the object indices written to the bytes: base 0,
    // graded 1, ex3 2, corner 3.
    KPoint base{0, 0}, graded{100, 0}, ex3{50, 50}, corner{100, 100};
    KMarkData marks;
    KReadData data;
    KMPointData* point = nullptr;
    KMFrameData* frame = nullptr;

    MarkFixture() {
        for (KPoint* p : {&base, &graded, &ex3, &corner}) {
            data.AddObject(p);
        }
        data.SetVersion(11);
        marks.SetHorzZhiBan(true);
        marks.SetMarkMethod(4);
        marks.SetShrinkX(1);
        marks.SetShrinkY(2);
        marks.SetShrinkA(90);
        marks.SetBasePoint(&base);
        auto p = std::make_unique<KMPointData>();
        p->SetPoint(&graded);
        p->SetPointEx3(&ex3);
        // The point record gets a size list with one entry (1, 2); the column test counts and
        // shifts its entries.
        p->CreateDataList();
        p->AddDataList(1, 2);
        point = p.get();
        marks.AddMPointData(std::move(p));
        auto line = std::make_unique<KMLineData>();
        // The line record is given no data list, so column edits must leave it without one.
        line->SetPoint2(KPoint(0, 100));
        marks.AddMLineData(std::move(line));
        auto f = std::make_unique<KMFrameData>();
        f->SetPoint(&graded, &corner);
        frame = f.get();
        marks.AddMFrameData(std::move(f));
        auto piece = std::make_unique<KMarkEnding>();
        piece->SetSizeName("M");
        piece->GetCleanOutline().m_x = {0, 100, 100, 0};
        piece->GetCleanOutline().m_y = {0, 0, 100, 100};
        marks.AddMarkEnding(std::move(piece));
        // CurrMark 0 and Locked 1 are the settings that the copy, assignment and RemoveAllEnding
        // checks expect to be kept or reset.
        marks.SetCurrMark(0);
        marks.SetLocked(1);
    }
};

TEST(KMarkData, RecordBytesRoundTripAndTruncation) {
    MarkFixture f;
    const std::string bytes = Saved(f.marks, &f.data);
    // Expected bytes are little-endian: a one-byte flag, four-byte ints, eight-byte doubles,
    // object references as context indices, and each record list as a four-byte count followed by
    // each record's own saved bytes.
    const std::string expected =
        std::string("01")                               // HorzZhiBan
        + "04000000"                                     // MarkMethod
        + "000000000000f03f" "0000000000000040"          // ShrinkX 1, ShrinkY 2
        + "0000000000805640"                             // ShrinkA 90
        + "00000000"                                     // base point: object 0
        + "01000000" + Hex(Saved(*f.point, &f.data))     // point records
        + "01000000" + Hex(Saved(*f.marks.GetAtMLineData(0), &f.data))  // line records
        + "01000000" + "01000000" "03000000"             // frame record: graded, corner
        + "00000000"                                     // CurrMark
        + "01000000"                                     // Locked
        + "01000000" + Hex(Saved(*f.marks.GetAtMarkEnding(0), &f.data));  // graded pieces
    EXPECT_EQ(Hex(bytes), expected);

    KFile file(bytes);
    KMarkData loaded;
    // The target already holds one frame record, so the load can show that it appends rather than
    // replaces; that record is removed before the resave so the bytes match again.
    loaded.AddMFrameData(std::make_unique<KMFrameData>());
    ASSERT_TRUE(loaded.Load(&file, &f.data));
    EXPECT_EQ(loaded.GetMFrameDataCount(), 2);  // appended
    EXPECT_EQ(loaded.GetBasePoint(), &f.base);
    EXPECT_EQ(loaded.GetAtMPointData(0)->GetPointEx3(), &f.ex3);
    EXPECT_EQ(loaded.GetLocked(), 1);
    loaded.RemoveMFrameData(loaded.GetAtMFrameData(0));
    EXPECT_EQ(Saved(loaded, &f.data), bytes);
    ExpectTruncationsFail<KMarkData>(bytes, &f.data);

    // A count beyond what is left fails before reading records.
    std::string huge = bytes;
    // Offset 33 skips the flag (1), the method (4), three doubles (24) and the base point (4),
    // landing on the point-record count; 0x7fffffff records cannot fit in the bytes that remain.
    huge.replace(1 + 4 + 24 + 4, 4, std::string("\xff\xff\xff\x7f", 4));
    KFile corrupt(huge);
    KMarkData refused;
    EXPECT_FALSE(refused.Load(&corrupt, &f.data));
    // The refused load leaves no partial point records behind.
    EXPECT_EQ(refused.GetMPointDataCount(), 0);
}

TEST(KMarkData, DeletingAPointRemovesTheRecordsThatUseIt) {
    MarkFixture f;
    // This second, empty point record refers to nothing, so it must survive both deletions and
    // keep the point count at 1.
    f.marks.AddMPointData(std::make_unique<KMPointData>());
    // Only the first point record uses ex3, so two point records drop to one and the frame record
    // stays.
    EXPECT_EQ(f.marks.DeleteObject(&f.ex3), 1);  // PointEx3 of the first record
    EXPECT_EQ(f.marks.GetMPointDataCount(), 1);
    EXPECT_EQ(f.marks.GetMFrameDataCount(), 1);
    EXPECT_EQ(f.marks.DeleteObject(&f.corner), 1);  // only the frame record
    EXPECT_EQ(f.marks.GetMFrameDataCount(), 0);
    EXPECT_EQ(f.marks.GetMPointDataCount(), 1);
    // With the frame record gone nothing refers to corner any more, so the second delete reports
    // 0.
    EXPECT_EQ(f.marks.DeleteObject(&f.corner), 0);
}

TEST(KMarkData, ColumnsFindersAndCollection) {
    MarkFixture f;
    // 1 while a point record holds a size list; it drops to 0 once that list is destroyed.
    EXPECT_EQ(f.marks.IsCorrelationTableCol(), 1);
    f.marks.AddSizeTableCol();
    // Adding a column and inserting one at 0 grow the single-entry list to three.
    f.marks.InsertSizeTableCol(0);
    EXPECT_EQ(f.point->GetDataList()->size(), 3u);
    EXPECT_EQ(f.marks.GetAtMLineData(0)->GetDataList(), nullptr);  // no list: unchanged
    // After the move and the delete of column 0, neither index 0 nor index 1 still holds the
    // original dx of 1.
    f.marks.MoveSizeTableCol(0, 2, 0);
    f.marks.DeleteSizeTableCol(0);
    double dx = 0, dy = 0;
    f.point->GetAtDataList(0, dx, dy);
    EXPECT_EQ(dx, 0.0);
    f.point->GetAtDataList(1, dx, dy);
    EXPECT_EQ(dx, 0.0);
    f.point->DestoryDataList();
    EXPECT_EQ(f.marks.IsCorrelationTableCol(), 0);

    EXPECT_EQ(f.marks.FindMPointData(&f.graded), 0);
    EXPECT_EQ(f.marks.FindMPointData(&f.corner), -1);
    EXPECT_EQ(f.marks.FindMFrameData(f.frame), 0);
    // found starts with one entry and the result is 2, so the graded point at (100, 0), inside the
    // box, is added after it.
    std::vector<KMPointData*> found{nullptr};
    EXPECT_EQ(f.marks.FindMPointData(found, 90, -10, 110, 10), 2);
    std::vector<KMarkEnding*> pieces;
    // The box around the origin contains the clean outline's corner at (0, 0).
    EXPECT_EQ(f.marks.FindMarkEnding(pieces, -5, -5, 5, 5), 1);

    KReadData collected;
    // The list was destroyed above, so it is rebuilt with one entry before collecting.
    f.point->CreateDataList();
    f.point->AddDataList(1, 1);
    f.marks.CollectData(&collected);
    // Five values are collected: the point record's DataX comes first, its list entry at index 2,
    // and the line record's Data1 at index 3.
    ASSERT_EQ(collected.GetDataSize(), 5);
    EXPECT_EQ(collected.GetAtData(0), f.point->GetDataX());
    EXPECT_EQ(collected.GetAtData(2), (*f.point->GetDataList())[0].get());
    EXPECT_EQ(collected.GetAtData(3), f.marks.GetAtMLineData(0)->GetData1());

    // Clearing the graded pieces also resets the current mark to -1 and unlocks the data.
    f.marks.RemoveAllEnding();
    EXPECT_EQ(f.marks.GetCurrMark(), -1);
    EXPECT_EQ(f.marks.GetLocked(), 0);
}

TEST(KMarkData, CopiesAndClones) {
    MarkFixture f;
    // Copy construction keeps settings such as the mark method but takes no records, base point,
    // lock or current mark.
    KMarkData copied(f.marks);
    EXPECT_EQ(copied.GetMarkMethod(), 4);
    EXPECT_EQ(copied.GetLocked(), 0);
    EXPECT_EQ(copied.GetCurrMark(), -1);
    EXPECT_EQ(copied.GetMPointDataCount(), 0);
    EXPECT_EQ(copied.GetBasePoint(), nullptr);

    KMarkData assigned;
    assigned.AddMLineData(std::make_unique<KMLineData>());
    assigned.SetBasePoint(&f.corner);
    // Assignment takes the lock but clears the base point and leaves the target's own record lists
    // alone, so its one line record remains.
    assigned = f.marks;
    EXPECT_EQ(assigned.GetLocked(), 1);
    EXPECT_EQ(assigned.GetBasePoint(), nullptr);
    EXPECT_EQ(assigned.GetMLineDataCount(), 1);  // lists left alone

    // Only the base point and the graded point are copied: the frame record
    // loses its corner and is dropped; the point record keeps its record
    // without the uncopied reference.
    KNameSpace factory;
    // Only base and graded are registered for cloning, so any reference to ex3 or corner has no
    // clone.
    KReadCopyData copy(&factory);
    copy.GetReadData().AddObject(&f.base);
    copy.GetReadData().AddObject(&f.graded);
    copy.CreateClone();
    std::unique_ptr<KMarkData> clone = f.marks.Clone(&copy);
    EXPECT_EQ(clone->GetBasePoint(), copy.FindCloneObject(&f.base));
    ASSERT_EQ(clone->GetMPointDataCount(), 1);
    EXPECT_EQ(clone->GetAtMPointData(0)->GetPoint(), copy.FindCloneObject(&f.graded));
    EXPECT_EQ(clone->GetAtMPointData(0)->GetPointEx3(), nullptr);
    EXPECT_EQ(clone->GetMFrameDataCount(), 0);
    EXPECT_EQ(clone->GetMLineDataCount(), 1);
    ASSERT_EQ(clone->GetMarkEndingCount(), 1);
    EXPECT_NE(clone->GetAtMarkEnding(0), f.marks.GetAtMarkEnding(0));

    // With its graded point not cloneable, the point record itself is dropped, unlike the missing
    // ex3 reference above.
    f.point->SetPoint(&f.corner);  // a graded point without clone
    EXPECT_EQ(f.marks.Clone(&copy)->GetMPointDataCount(), 0);
}

TEST(KMarkData, DrawsBaseCrossAndGradedPieceForAPerson) {
    MarkFixture f;
    RecordingDC dc;
    f.marks.DrawBasePoint(&dc);
    ASSERT_EQ(dc.lines.size(), 2u);
    // The cross arms are 24 device units long, converted to world units by the recording context's
    // scale.
    const double length = 24 * RecordingDC::kWorldPerDevice;
    EXPECT_EQ(dc.lines[0].x1, -length);
    EXPECT_EQ(dc.lines[1].y2, length);
    EXPECT_EQ(dc.lines[0].cap1, KDC::kCapArrow);

    // A graded piece with its grain line and notches, and the grading
    // records drawn over it.
    KMarkEnding* piece = f.marks.GetAtMarkEnding(0);
    piece->GetCoarseOutline().m_x = {-10, 110, 110, -10};
    piece->GetCoarseOutline().m_y = {-10, -10, 110, 110};
    piece->GetSiliuLine().AddSegment(50, 90, 50, 10);
    auto notch = std::make_unique<KComline>();
    notch->AddSegment(100, 50, 95, 50);
    piece->AddOuterFlag(std::move(notch));
    f.point->SetXAngle(0.5);
    PixelCanvas canvas(300, 300, 2.0);
    canvas.dc.SetParamer(-20, -20, 2.0);
    piece->Draw(&canvas.dc, true, true, true, true, true);
    const int pieceInk = canvas.Inked();
    EXPECT_GT(pieceInk, 0);
    f.marks.DrawMPoint(&canvas.dc);
    f.marks.DrawMLine(&canvas.dc);
    f.marks.DrawMFrame(&canvas.dc);
    f.marks.DrawBasePoint(&canvas.dc);
    // The grading records and the base cross must add ink beyond what the piece alone drew.
    EXPECT_GT(canvas.Inked(), pieceInk);
    EXPECT_TRUE(canvas.surface.SavePng((TestOutputDir() / "graded_piece_and_axes.png").string()));
}

}  // namespace
