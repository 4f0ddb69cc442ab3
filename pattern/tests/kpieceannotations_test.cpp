/*
 * Checks how each kind of piece annotation builds its drawn points, reacts to edits in the
 * process-wide property table, mirrors and rotates, and saves and loads. Each test builds its
 * objects directly or through AnnotatedPiece, calls Create to fill the destination polyline, then
 * compares its points or counts inked pixels on a PixelCanvas. The property checks empty the
 * global table before Selected(-1) fills group 0 and empty it again at the end, so the next test
 * starts from an empty table. InstalledShapes swaps the global shape table for the life of a test
 * and restores the previous one when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>

#include "core/draw/shape/kshape_line.h"
#include "core/draw/shape/kshapetable.h"
#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/registry/kpropertytable.h"
#include "core/testing/pixel_canvas.h"
#include "pattern/model/kpatterndata.h"
#include "pattern/tests/annotation_fixture.h"
#include "platform/testing/ktestoutput.h"

namespace {

// A library with one shape 6 wide: a horizontal line through its centre.
struct InstalledShapes {
    // The previous table is taken before SetShapeTable replaces it, so the destructor can put it
    // back; the global only gets the address of the member table, which lives as long as this
    // struct.
    InstalledShapes() : previous(KGlobalData::GetShapeTable()) {
        auto shape = std::make_unique<KIShape>();
        shape->SetName("线");
        shape->SetSize(6, 2);
        shape->SetCenter(3, 1);
        auto line = std::make_unique<KShape_line>();
        // The stroke spans the full width at the centre's height, so a symbol of size 12 doubles
        // it into a 12-long stroke centred on its anchor.
        line->GetCorners() = KShapeCorners{0, 1, 6, 1};
        shape->AddEntity(std::move(line));
        // No SetSize here, so this shape has no width; the symbol test uses it to show that such a
        // shape draws nothing.
        auto empty = std::make_unique<KIShape>();
        empty->SetName("空");
        empty->AddEntity(std::make_unique<KShape_line>());
        table.AddShape(std::move(shape));
        table.AddShape(std::move(empty));
        KGlobalData::SetShapeTable(&table);
    }
    ~InstalledShapes() { KGlobalData::SetShapeTable(previous); }
    KShapeTable table;
    KShapeTable* previous;
};

}  // namespace

TEST(KShrinkData, PercentEntryAndSide) {
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    // An empty table lets Selected(-1) lay out the mark's properties from scratch in group 0.
    table->Empty();
    KShrinkData mark;
    ASSERT_EQ(mark.Selected(-1), 1);
    KPropertyGroup* group = table->GetAtPropertyGroup(0);
    // The entry is a percentage: "2" becomes an along value of 0.02, and changing property 0
    // afterwards leaves it as it is.
    group->GetAtPoperty(1)->SetValue("2");
    EXPECT_EQ(mark.PropertyChanged(0, 1, -1), 1);
    EXPECT_DOUBLE_EQ(mark.GetAlong(), 0.02);
    EXPECT_EQ(mark.PropertyChanged(0, 0, -1), 1);
    EXPECT_DOUBLE_EQ(mark.GetAlong(), 0.02);
    // Selected(0) writes the values back formatted to three decimals, the percentage again rather
    // than the fraction.
    mark.Selected(0);
    EXPECT_EQ(group->GetAtPoperty(1)->GetValue(), "2.000");
    EXPECT_EQ(group->GetAtPoperty(2)->GetValue(), "0.000");
    table->Empty();

    // The cross arrows lie on the side the mark says; mirroring flips it.
    KPoint a(20, 80), b(80, 80);
    mark.SetPoints(&a, &b);
    // Side +1 of a line running towards +x: the arrows point down.
    PixelCanvas below(100, 160);
    mark.Draw(&below.dc);
    EXPECT_GT(below.Count(kColorBlack, 0, 86, 99, 159), 0);
    EXPECT_EQ(below.Count(kColorBlack, 0, 0, 99, 74), 0);
    // Each mirror toggles the side, so the second one brings GetSide back to +1.
    mark._Symmetry(0, 0, 1, 0);
    PixelCanvas above(100, 160);
    mark.Draw(&above.dc);
    EXPECT_GT(above.Count(kColorBlack, 0, 0, 99, 74), 0);
    EXPECT_EQ(above.Count(kColorBlack, 0, 86, 99, 159), 0);
    mark._Symmetry(0, 0, 1, 0);
    EXPECT_EQ(mark.GetSide(), 1);

    // A missing point saves as -1 and loads missing.
    AnnotatedPiece fixture;
    KPoint* kept = fixture.Make<KPoint>(1, 2);
    mark.SetPoints(kept, nullptr);
    KReadData context;
    // Listing the fixture's objects in the context lets the saved record name the kept point and
    // read it back as the same object.
    fixture.List(context);
    KFile in(RecordOf(mark, context));
    KShrinkData loaded;
    ASSERT_TRUE(loaded.Load(&in, &context));
    EXPECT_EQ(loaded.GetFirstPoint(), kept);
    EXPECT_EQ(loaded.GetSecondPoint(), nullptr);
}

TEST(KSymbolData, ScaledTurnedAndPlaced) {
    InstalledShapes shapes;
    KPoint anchor(50, 50), d1(0, 0), d2(0, -10);
    KSymbolData symbol;
    symbol.SetShapeName("线");
    symbol.SetAnchor(&anchor);
    symbol.SetSize(12);
    symbol.SetOffset(5, 5);
    symbol.Create();
    // Trace: anchor (50, 50) plus offset (5, 5) puts the centre at x 55, y 45, the offset's y
    // counting upward; the 6-wide line scaled by 2 runs from 49 to 61.
    ExpectPoints(PointsOf(symbol.GetDest()), {{49, 45}, {61, 45}}, 1e-9);
    // Direction points turn it (a quarter turn here), ahead of a guide line.
    KPolyline guide;
    guide.m_x = {0, 100};
    guide.m_y = {100, 0};
    symbol.SetGuideLine(&guide);
    symbol.SetDirectionPoints(&d1, &d2);
    symbol.SetOffset(0, 0);
    symbol.Create();
    // The direction from (0, 0) to (0, -10) turns the stroke upright through the anchor, 50 ± 6 on
    // y, and it wins over the diagonal guide line.
    ExpectPoints(PointsOf(symbol.GetDest()), {{50, 56}, {50, 44}}, 1e-9);
    // A guide of one vertex gives no turn.
    symbol.SetDirectionPoints(nullptr, nullptr);
    guide.m_x = {0};
    guide.m_y = {100};
    symbol.Create();
    // With no direction points and a one-vertex guide the stroke stays level: 50 ± 6 on x.
    ExpectPoints(PointsOf(symbol.GetDest()), {{44, 50}, {56, 50}}, 1e-9);
    // Unknown names and shapes without width give no strokes.
    for (const char* name : {"无", "空"}) {
        symbol.SetShapeName(name);
        symbol.Create();
        EXPECT_TRUE(symbol.GetDest().m_x.empty()) << name;
    }
}

TEST(KSymbolData, OffsetTurnsWithThePieceAndRecordGates) {
    AnnotatedPiece fixture;
    KPoint* anchor = fixture.Make<KPoint>(10, 10);
    KSymbolData symbol;
    symbol.SetAnchor(anchor);
    symbol.SetOffset(5, 0);
    symbol.SetRotation(0.5);
    // A quarter turn about the origin carries the offset (5, 0) to (0, 5), while the symbol's own
    // rotation field keeps 0.5.
    symbol._Rotate(0, 0, kHalfPi);
    EXPECT_NEAR(symbol.GetOffsetX(), 0, 1e-9);
    EXPECT_NEAR(symbol.GetOffsetY(), 5, 1e-9);
    EXPECT_EQ(symbol.GetRotation(), 0.5);

    symbol.SetCutFlag(1);
    KReadData context;
    context.SetVersion(8);
    fixture.List(context);
    const std::string record = RecordOf(symbol, context);
    context.SetVersion(7);
    // At version 8 the cut flag is the record's last four bytes; a version 7 read must stop before
    // them, so they are replaced by a marker that has to remain unread.
    KFile old(record.substr(0, record.size() - 4) + "next");
    KSymbolData loaded;
    ASSERT_TRUE(loaded.Load(&old, &context));
    EXPECT_EQ(old.Remaining(), 4u);
    EXPECT_EQ(loaded.GetCutFlag(), 0);
    EXPECT_EQ(loaded.GetAnchor(), anchor);

    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    table->Empty();
    ASSERT_EQ(symbol.Selected(-1), 1);
    // Property 5 takes the cut setting as text; this change reports 0 yet still sets the cut flag
    // to 1.
    table->GetAtPropertyGroup(0)->GetAtPoperty(5)->SetValue("裁片裁剪");
    symbol.SetCutFlag(0);
    EXPECT_EQ(symbol.PropertyChanged(0, 5, 1), 0);
    EXPECT_EQ(symbol.GetCutFlag(), 1);
    // Property 4 is in degrees: "90" becomes a rotation of π/2.
    table->GetAtPropertyGroup(0)->GetAtPoperty(4)->SetValue("90");
    EXPECT_EQ(symbol.PropertyChanged(0, 4, -1), 1);
    EXPECT_NEAR(symbol.GetRotation(), kHalfPi, 1e-9);
    table->Empty();
}

TEST(KZhiKouLineData, StretchesRingsAndMirroring) {
    AnnotatedPiece fixture;
    KPolygon* outline = fixture.Outline({0, 100, 100, 0}, {0, 0, 60, 60});
    KPoint* s = fixture.Make<KPoint>(20, 0);
    KPoint* e = fixture.Make<KPoint>(80, 0);
    KZhiKouLineData line;
    line.SetOutline(outline);
    line.SetPoints(s, e);
    line.SetWidth(0);
    line.Create();
    // A width of zero gives no line at all.
    EXPECT_TRUE(line.GetDest().m_x.empty());

    // Inside the piece at 10 mm, lengthened to the outline at both ends.
    line.SetWidth(-10);
    line.Create();
    ExpectPoints(PointsOf(line.GetDest()), {{0, 10}, {100, 10}}, 1e-9);
    line.SetCutStart(0);
    line.SetCutEnd(0);
    line.Create();
    // With both cut flags off the line keeps the x range of its points, 20 to 80.
    ExpectPoints(PointsOf(line.GetDest()), {{20, 10}, {80, 10}}, 1e-9);

    line._Symmetry(0, 0, 0, 1);
    line.SetCutStart(1);
    // Each mirror swaps the start and end cut flags, so the start set after the first mirror reads
    // back as the end, while the start point stays s.
    line._Symmetry(0, 0, 0, 1);
    EXPECT_EQ(line.GetStartPoint(), s);
    EXPECT_EQ(line.GetCutStart(), 0);
    EXPECT_EQ(line.GetCutEnd(), 1);
}

TEST(KZhiKouLineData, RingOfNineVerticesSplitsAtThree) {
    AnnotatedPiece fixture;
    // Nine vertices round a 90 by 60 box, clockwise as displayed, the last
    // just short of the first.
    KPolygon* outline = fixture.Outline({0, 30, 60, 90, 90, 60, 30, 0, 0},
                                        {0, 0, 0, 0, 60, 60, 60, 60, 1});
    KPoint* p = fixture.Make<KPoint>(0, 0);
    KZhiKouLineData ring;
    ring.SetOutline(outline);
    ring.SetPoints(p, p);
    ring.SetWidth(-5);
    ring.Create();
    // Start and end at the same point make the line a closed ring round the whole outline, 5
    // inside it.
    const auto points = PointsOf(ring.GetDest());
    ASSERT_GE(points.size(), 4u);
    // Offset A runs along the top (vertices 0 to 3) and ends at (90, 5);
    // offset B starts beside the right edge from vertex 3; the two cross at
    // the top-left inner corner, which opens and closes the ring.
    EXPECT_NEAR(points.front().first, 5, 1e-9);
    EXPECT_NEAR(points.front().second, 5, 1e-9);
    EXPECT_EQ(points.front(), points.back());
    const auto split = std::find(points.begin(), points.end(), std::make_pair(90.0, 5.0));
    ASSERT_NE(split, points.end());
    EXPECT_EQ(*(split + 1), std::make_pair(85.0, 0.0));

    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    table->Empty();
    ASSERT_EQ(ring.Selected(-1), 1);
    // Changing property 2 in this direction leaves the ring's cut start off.
    EXPECT_EQ(ring.PropertyChanged(0, 2, 1), 1);
    EXPECT_EQ(ring.GetCutStart(), 0);
    table->GetAtPropertyGroup(0)->GetAtPoperty(1)->SetValue("0");
    // Setting the width property to "0" goes through the same rule as SetWidth(0) and clears the
    // drawn points.
    EXPECT_EQ(ring.PropertyChanged(0, 1, -1), 1);
    EXPECT_TRUE(ring.GetDest().m_x.empty());
    table->Empty();
}

TEST(KPatternData, PictureOfEveryKind) {
    InstalledShapes shapes;
    AnnotatedPiece fixture;
    // The outline has a V-shaped notch in its top edge between x 40 and 60, so outline-following
    // marks meet a concave corner.
    KPolygon* outline = fixture.Outline({0, 40, 50, 60, 100, 100, 0}, {0, 0, 30, 0, 0, 80, 80});
    fixture.SetOutlines(outline);
    auto* a = fixture.Make<KPoint>(15, 60);
    auto* b = fixture.Make<KPoint>(35, 60);
    auto* tip = fixture.Make<KPoint>(25, 35);
    auto* m = fixture.Make<KPoint>(80, 60);
    auto* n = fixture.Make<KPoint>(100, 40);
    auto* top = fixture.Make<KPoint>(80, 0);
    auto* p0 = fixture.Make<KPoint>(60, 70);
    auto* p1 = fixture.Make<KPoint>(60, 50);
    auto* p2 = fixture.Make<KPoint>(70, 50);
    auto* p3 = fixture.Make<KPoint>(70, 70);
    KPatternData& data = fixture.piece.GetPatternData();
    auto symbol = std::make_unique<KSymbolData>();
    symbol->SetShapeName("线");
    symbol->SetAnchor(m);
    symbol->SetSize(10);
    data.AddSymbolData(std::move(symbol));
    auto net = std::make_unique<KNetData>();
    net->SetBasePoints(a, b);
    net->SetSpace(15);
    data.AddNetData(std::move(net));
    auto inner = std::make_unique<KInnerFlag>(m);
    inner->InitFlagType(1);
    data.AddInnerFlagData(std::move(inner));
    auto outer = std::make_unique<KOuterFlag>(n);
    outer->InitFlagType(1);
    data.AddOuterFlagData(std::move(outer));
    auto notch = std::make_unique<KOuterFlag>(top);
    // Flag type 6 at a point on the top edge, next to type 1 at a point on the right edge, so both
    // outer flag kinds are drawn.
    notch->InitFlagType(6);
    data.AddOuterFlagData(std::move(notch));
    auto markLine = std::make_unique<KFlagLineData>();
    markLine->AddEntry(nullptr, a, m);
    data.AddFlagLineData(std::move(markLine));
    auto dart = std::make_unique<KPleateData>();
    dart->AddElement(a);
    dart->AddElement(tip);
    dart->AddElement(b);
    dart->SetFoldDirection(2);
    data.AddPleateData(std::move(dart));
    auto ply = std::make_unique<KPlyData>();
    for (KPoint* p : {p0, p1, p2, p3}) {
        ply->AddElement(p);
    }
    data.AddPlyData(std::move(ply));
    auto edge = std::make_unique<KZhiKouLineData>();
    edge->SetOutline(outline);
    edge->SetPoints(n, fixture.Make<KPoint>(0, 20));
    edge->SetWidth(-6);
    data.AddZhiKouLineData(std::move(edge));
    auto shrink = std::make_unique<KShrinkData>();
    shrink->SetPoints(a, b);
    shrink->SetSide(-1);
    data.AddShrinkData(std::move(shrink));
    // One Create on the piece data builds every list's destination points, which the draw calls
    // below then use.
    data.Create();

    PixelCanvas canvas(440, 360, 4.0);
    outline->Draw(&canvas.dc);
    auto drawAll = [&](const auto& list) {
        for (const auto& item : list) {
            item->Draw(&canvas.dc);
        }
    };
    drawAll(data.GetSymbolDataA());
    drawAll(data.GetNetDataA());
    drawAll(data.GetInnerFlagA());
    drawAll(data.GetOuterFlagA());
    drawAll(data.GetFlagLineDataA());
    drawAll(data.GetPleateDataA());
    drawAll(data.GetPlyDataA());
    drawAll(data.GetZhiKouLineDataA());
    drawAll(data.GetShrinkDataA());
    for (int i = 0; i < data.GetOuterFlagDataCount(); ++i) {
        EXPECT_FALSE(data.GetAtOuterFlagData(i)->GetDest().m_x.empty()) << i;
    }
    EXPECT_FALSE(data.GetAtZhiKouLineData(0)->GetDest().m_x.empty());
    // The pixel count only checks that enough was drawn; the PNG written to the test output folder
    // is for looking at by eye.
    EXPECT_GT(canvas.Inked(), 2000);
    const auto path = TestOutputDir() / "piece_annotations.png";
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(canvas.surface.GetImage().save(QString::fromStdString(path.string())));
}
