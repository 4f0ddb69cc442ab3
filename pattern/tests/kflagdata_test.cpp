/*
 * Tests the inner mark KInnerFlag and the outer notch KOuterFlag: the points each type builds
 * around its point, turning by an angle value, and the values each type names. It also covers
 * where a notch is placed on a piece's cut outline, loading records of the older version, the
 * property table rows and the drawing colour. Shapes are compared as point lists through PointsOf
 * and ExpectPoints, and pieces with outlines come from AnnotatedPiece.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kmath.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/registry/kpropertytable.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/testing/pixel_canvas.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/kouterflag.h"
#include "pattern/tests/annotation_fixture.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

// The outline of a piece 100 by 60.
std::vector<double> BoxX() { return {0, 100, 100, 0}; }
std::vector<double> BoxY() { return {0, 0, 60, 60}; }

}  // namespace

TEST(KInnerFlag, CrossAndCircledCross) {
    KPoint p(100, 50);
    KInnerFlag cross(&p);
    cross.InitFlagType(0);
    cross.Create();
    // Type 0 is a cross with arms of 4 each way from (100, 50), ending at the point itself.
    ExpectPoints(PointsOf(cross.GetDest()),
                 {{96, 50}, {104, 50}, {100, 46}, {100, 54}, {100, 50}});

    KInnerFlag circled(&p);
    circled.InitFlagType(1);
    circled.Create();
    const Points points = PointsOf(circled.GetDest());
    ASSERT_EQ(points.size(), 5u + 32u);
    EXPECT_NEAR(points[4].first, 104, 1e-12);
    EXPECT_NEAR(points[4].second, 50, 1e-12);
    // Sixteen chords of the circle of radius 4, closing where they began.
    for (size_t i = 4; i + 1 < points.size() - 1; ++i) {
        EXPECT_NEAR(KMath::Distance(100, 50, points[i].first, points[i].second), 4, 1e-9);
    }
    EXPECT_NEAR(points[35].first, 104, 1e-9);
    EXPECT_NEAR(points[35].second, 50, 1e-9);
    EXPECT_EQ(points.back(), std::make_pair(100.0, 50.0));
}

TEST(KInnerFlag, TiltedLineMarkTurnsAboutItsPoint) {
    KPoint p(10, 10);
    KInnerFlag flat(&p), tilted(&p);
    flat.InitFlagType(2);
    tilted.InitFlagType(2);
    // Value 2 is an angle: 90 gives the flat shape turned a quarter turn about the point, which is
    // how turned is built, and the shape still ends at the point.
    tilted.GetData(2)->InitValue(90, 1);
    flat.Create();
    tilted.Create();
    KComline turned = flat.GetDest();
    turned.Rotate(10, 10, kHalfPi);
    ExpectPoints(PointsOf(tilted.GetDest()), PointsOf(turned), 1e-9);
    EXPECT_EQ(PointsOf(tilted.GetDest()).back(), std::make_pair(10.0, 10.0));
}

TEST(KInnerFlag, TypesNameTheirValuesAndDrillHolesCut) {
    KInnerFlag mark;
    mark.InitFlagType(3);
    // Type 3 gives cut type 2 and has one value; type 2 has three values, the third an angle, and
    // an index past the last value gives null.
    EXPECT_EQ(mark.GetDest().GetCutType(), 2);
    EXPECT_EQ(mark.GetData(0)->GetDataName(), "钻孔大小");
    EXPECT_EQ(mark.GetDataCount(), 1);
    mark.InitFlagType(2);
    EXPECT_EQ(mark.GetDest().GetCutType(), 0);
    EXPECT_EQ(mark.GetDataCount(), 3);
    EXPECT_EQ(mark.GetData(2)->GetDataType(), kDataAngle);
    EXPECT_EQ(mark.GetData(3), nullptr);
    // An unknown type is kept as given, gets no values and builds an empty shape.
    mark.InitFlagType(9);
    EXPECT_EQ(mark.GetFlagType(), 9);
    EXPECT_EQ(mark.GetDataCount(), 0);
    mark.Create();
    EXPECT_TRUE(mark.GetDest().m_x.empty());
}

TEST(KInnerFlag, MarkWithoutPointIsEmpty) {
    KInnerFlag mark;
    mark.InitFlagType(1);
    KComline shape;
    // Without a point the call still reports success, with an empty shape.
    EXPECT_EQ(mark.CreateComline(shape), 1);
    EXPECT_TRUE(shape.m_x.empty());
}

TEST(KOuterFlag, ShapesAtZeroAngle) {
    KPoint p(0, 0);
    KOuterFlag notch(&p);
    struct Case {
        int type;
        Points points;
    };
    // F = (10, 20), width 2 and length 3 (bar: length 3 in value 1).
    const Case cases[] = {
        {1, {{10, 19}, {7, 19}, {7, 19}, {7, 21}, {7, 21}, {10, 21}, {10, 20}}},
        {2, {{10, 19}, {7, 20}, {7, 20}, {10, 21}, {10, 20}}},
        {3, {{7, 19}, {7, 21}, {7, 20}, {10, 20}, {10, 20}}},
        {4, {{7, 20}, {10, 20}, {10, 20}}},
        {5, {{7, 19}, {10, 19}, {7, 21}, {10, 21}, {10, 20}}},
    };
    for (const Case& c : cases) {
        notch.InitFlagType(c.type);
        // Value 0 is the width, except for type 4, whose bar takes its length from value 0, hence
        // 3 there. At angle 0 each shape lies toward smaller x: type 1 runs from (10, 19) back to
        // x 7, across to y 21, and ends at F.
        notch.GetData(0)->InitValue(c.type == 4 ? 3 : 2, 1);
        notch.GetData(1)->InitValue(3, 1);
        KComline shape;
        notch._CreateOuterFlagPoint(shape, 10, 20, 0);
        SCOPED_TRACE(c.type);
        ExpectPoints(PointsOf(shape), c.points);
    }
    // The stop: a bar and a circle of 16 chords plus a closing pair.
    notch.InitFlagType(6);
    KComline stop;
    notch._CreateOuterFlagPoint(stop, 10, 20, 0);
    // The bar pair, 17 pairs for the 16 chords plus the closing pair, and one final point make 37.
    EXPECT_EQ(stop.m_x.size(), 2u + 2u * 17u + 1u);
    // The cross sits at the notch's own point, unturned.
    notch.InitFlagType(0);
    KComline cross;
    notch._CreateOuterFlagPoint(cross, 10, 20, 1.0);
    ExpectPoints(PointsOf(cross), {{-4, 0}, {4, 0}, {0, -4}, {0, 4}, {0, 0}});
}

TEST(KOuterFlag, OldVTypeAndTheV) {
    KOuterFlag notch;
    notch.InitFlagType(8);
    // Type 8 is stored as 7 but with values 2 and 3, while a fresh type 7 gets 3 and 1.5.
    EXPECT_EQ(notch.GetFlagType(), 7);
    EXPECT_DOUBLE_EQ(notch.GetData(0)->GetValue(), 2);
    EXPECT_DOUBLE_EQ(notch.GetData(1)->GetValue(), 3);
    notch.InitFlagType(7);
    EXPECT_DOUBLE_EQ(notch.GetData(0)->GetValue(), 3);
    EXPECT_DOUBLE_EQ(notch.GetData(1)->GetValue(), 1.5);
    EXPECT_EQ(notch.GetData(0)->GetDataName(), "标记宽度");
}

// The direction a bar notch takes: from its outer end to its place.
double BarAngle(const KComline& shape) {
    return KMath::Angle(shape.m_x[0], shape.m_y[0], shape.m_x[1], shape.m_y[1]);
}

TEST(KOuterFlag, NotchOnTheOutlineTakesTheNormalFromHalfAMillimetre) {
    // An L-shaped piece: inside its reflex corner (50, 30) the nearest place
    // of the outline is the corner itself.
    AnnotatedPiece fixture;
    fixture.SetOutlines(fixture.Outline({0, 100, 100, 50, 50, 0}, {0, 0, 30, 30, 60, 60}));
    struct Case {
        double distance;
        bool normal;  // turned tangent rather than the way to the outline
    };
    for (const Case c : {Case{0.4, true}, Case{0.6, false}}) {
        // p lies on the diagonal inside the reflex corner, at the given distance from it: 0.4 is
        // within half a millimetre of the outline and 0.6 beyond it.
        const double a = c.distance / std::sqrt(2.0);
        KPoint p(50 - a, 30 - a);
        KOuterFlag notch(&p);
        notch.InitFlagType(4);
        notch.AttachPAT(&fixture.piece);
        KComline shape;
        ASSERT_EQ(notch.CreateComline(shape), 1);
        ASSERT_EQ(shape.m_x.size(), 3u);
        EXPECT_NEAR(shape.m_x[1], 50, 1e-9);
        EXPECT_NEAR(shape.m_y[1], 30, 1e-9);
        const double angle = BarAngle(shape);
        // Near the outline the bar follows an edge normal, so its angle is a multiple of a right
        // angle; farther off, it points from p to the corner.
        if (c.normal) {
            EXPECT_NEAR(std::remainder(angle, kHalfPi), 0, 1e-9) << angle;
        } else {
            EXPECT_NEAR(angle, KMath::Angle(p.x, p.y, 50, 30), 1e-9);
        }
    }
}

TEST(KOuterFlag, PlacementByDirectionPoints) {
    AnnotatedPiece fixture;
    fixture.SetOutlines(fixture.Outline(BoxX(), BoxY()));
    KPoint p(30, 50), a(30, 40), b(30, 45);
    KOuterFlag notch(&p, &a, &b);
    notch.InitFlagType(4);
    notch.AttachPAT(&fixture.piece);
    struct Case {
        int cleanType;
        double fx, fy;  // the notch's place
    };
    // A clean piece projects along A->B onto the cut outline; a rough piece
    // keeps the point and points from the farther to the nearer reference.
    for (const Case c : {Case{1, 30, 60}, Case{0, 30, 50}}) {
        fixture.piece.GetPatternInfo().SetCleanType(c.cleanType);
        KComline shape;
        ASSERT_EQ(notch.CreateComline(shape), 1);
        EXPECT_NEAR(shape.m_x.back(), c.fx, 1e-9);
        EXPECT_NEAR(shape.m_y.back(), c.fy, 1e-9);
        EXPECT_NEAR(BarAngle(shape), KMath::Angle(30, 40, 30, 45), 1e-9);
    }
}

TEST(KOuterFlag, WithoutPieceOrOutlineOrPlaceTheShapeIsEmpty) {
    KPoint p(30, 50);
    KOuterFlag notch(&p);
    notch.InitFlagType(0);
    KComline shape;
    // With no piece the call succeeds with an empty shape; a piece without outlines gives the same
    // result.
    EXPECT_EQ(notch.CreateComline(shape), 1);
    EXPECT_TRUE(shape.m_x.empty());

    AnnotatedPiece fixture;
    notch.AttachPAT(&fixture.piece);
    EXPECT_EQ(notch.CreateComline(shape), 1);
    EXPECT_TRUE(shape.m_x.empty());

    // Rays along the direction that meet no cut outline.
    fixture.SetOutlines(fixture.Outline(BoxX(), BoxY()));
    KPoint far(500, 500), a(500, 510), b(510, 510);
    KOuterFlag lost(&far, &a, &b);
    lost.InitFlagType(1);
    lost.AttachPAT(&fixture.piece);
    // From (500, 500) along +x, nothing of the 100 by 60 box is met, so the call fails and the
    // shape stays empty.
    EXPECT_EQ(lost.CreateComline(shape), 0);
    EXPECT_TRUE(shape.m_x.empty());
}

TEST(KFlagData, CutFlagFromVersion8) {
    AnnotatedPiece fixture;
    KPoint* p = fixture.Make<KPoint>(5, 5);
    KInnerFlag mark(p);
    mark.InitFlagType(0);
    mark.SetCutFlag(1);
    KReadData data;
    data.SetVersion(8);
    fixture.List(data);
    const std::string record = RecordOf(mark, data);

    // The same record as version 7 wrote it: no cut flag.
    const std::string old = record.substr(0, record.size() - 4);
    data.SetVersion(7);
    KFile in(old);
    KInnerFlag loaded;
    ASSERT_TRUE(loaded.Load(&in, &data));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded.GetCutFlag(), 0);
    EXPECT_EQ(loaded.GetPoint(), p);
    EXPECT_EQ(RecordOf(loaded, data).size(), record.size());

    // A short record fails and leaves the mark as it was.
    data.SetVersion(8);
    // A version 8 record two bytes short fails to load, and the mark keeps its null point.
    KFile shortFile(record.substr(0, record.size() - 2));
    KInnerFlag untouched;
    EXPECT_FALSE(untouched.Load(&shortFile, &data));
    EXPECT_EQ(untouched.GetPoint(), nullptr);
}

TEST(KFlagData, PropertyRows) {
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    // The table is emptied so that the notch's rows land in group 0, and again at the end so later
    // tests start clean.
    table->Empty();
    KOuterFlag notch;
    notch.InitFlagType(1);
    ASSERT_EQ(notch.Selected(-1), 1);
    KPropertyGroup* group = table->GetAtPropertyGroup(0);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetPopertyCount(), 5);
    EXPECT_EQ(group->GetAtPoperty(0)->GetName(), "对象名称");
    EXPECT_EQ(group->GetAtPoperty(1)->GetValue(), "U字标记");
    EXPECT_EQ(group->GetAtPoperty(2)->GetName(), "标记宽度");
    EXPECT_EQ(group->GetAtPoperty(4)->GetValue(), "--------");

    // The same type changes nothing; another one renames the rows.
    EXPECT_EQ(notch.PropertyChanged(0, 1, 1), 0);
    EXPECT_EQ(notch.PropertyChanged(0, 1, 4), 1);
    EXPECT_EQ(notch.GetFlagType(), 4);
    ASSERT_EQ(group->GetPopertyCount(), 4);
    EXPECT_EQ(group->GetAtPoperty(2)->GetName(), "标记长度");

    group->GetAtPoperty(2)->SetValue("5");
    EXPECT_EQ(notch.PropertyChanged(0, 2, -1), 1);
    EXPECT_DOUBLE_EQ(notch.GetData(0)->GetValue(), 5);
    group->GetAtPoperty(3)->SetValue("裁片裁剪");
    // After row 3 changes, the cut flag reads 1 even though the call answers 0; an unknown row
    // answers 0.
    EXPECT_EQ(notch.PropertyChanged(0, 3, 1), 0);
    EXPECT_EQ(notch.GetCutFlag(), 1);
    EXPECT_EQ(notch.PropertyChanged(0, 9, 0), 0);
    table->Empty();
}

TEST(KFlagData, DrawsInTheMarkColour) {
    KSystemSetting setting;
    setting.MarkColor = 0x00FF00;
    KSystemSetting* previous = KGlobalData::GetSystemSetting();
    // The system setting is global, so it is swapped in here and the previous one is restored at
    // the end.
    KGlobalData::SetSystemSetting(&setting);
    KPoint p(10, 10);
    KInnerFlag mark(&p);
    mark.InitFlagType(0);
    mark.Create();
    PixelCanvas canvas(40, 40);
    mark.Draw(&canvas.dc);
    EXPECT_EQ(mark.GetDest().GetLineColor(), 0x00FF00);
    EXPECT_GT(canvas.Count(0x00FF00), 0);
    // With no setting, the line colour falls back to 0.
    KGlobalData::SetSystemSetting(nullptr);
    mark.Draw(&canvas.dc);
    EXPECT_EQ(mark.GetDest().GetLineColor(), 0);
    KGlobalData::SetSystemSetting(previous);
}
