/*
 * Tests ConvertMarkEnding, which turns a pattern-model KMarkEnding into the marker's KMMarkEnding.
 * The first test builds one ending by hand and checks the result field by field. Millimetre
 * doubles become integer thousandths, truncated toward zero. Outlines lose points that land on the
 * same integer point and are closed by repeating their first point. Text centres keep their
 * doubles, and a linked ending is converted as well. The second test grades real pieces through
 * KCreateMark and compares each converted outline's area with the exact polygon's.
 */
#include "marker/model/convert/convertmarkending.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemvariable.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "core/testing/installed_factory.h"
#include "marker/model/piece/kmmarkending.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpatterngroup.h"
#include "pattern/testing/ksamplelayer.h"

namespace {

// Builds a polygon from parallel x and y lists; the caller keeps them the same length.
KPolygon Polygon(std::vector<double> xs, std::vector<double> ys) {
    KPolygon p;
    p.m_x = std::move(xs);
    p.m_y = std::move(ys);
    return p;
}

// A square outline, a clean outline with near-duplicate and tiny coordinates, and one of each
// inner item check the whole conversion at once.
TEST(ConvertMarkEndingTest, Geometry) {
    KMarkEnding source;
    source.GetCoarseOutline() = Polygon({0, 10, 10, 0}, {0, 0, 10, 10});
    // Two points 0.4 um apart become one; -0.0004 mm becomes 0.
    source.GetCleanOutline() = Polygon({-0.0004, 5, 5.0004, 5.0008}, {3.0007, 0, -1.2349, -1.2349});
    source.GetSiliuLine().m_x = {1, 9};
    source.GetSiliuLine().m_y = {5, 5};
    source.GetHemLine() = KLine(1.5, 2, 3.25, 4);
    auto flag = std::make_unique<KComline>();
    flag->m_x = {1, 2};
    flag->m_y = {3, 4};
    flag->SetLineType(3);
    source.AddInnerFlag(std::move(flag));
    auto text = std::make_unique<KText>();
    text->SetCenter(12.5, 7.25);
    text->SetText("前");
    source.AddText(std::move(text));
    source.AddUnite(std::make_unique<KPoint>(0.5, -0.5));
    auto linked = std::make_unique<KMarkEnding>();
    linked->GetCoarseOutline() = Polygon({0, 1, 1}, {0, 0, 1});
    source.SetMarkingEnding1(std::move(linked));

    KMMarkEnding target;
    ConvertMarkEnding(&target, &source);
    const KMOutline& outer = target.GetCoarseOutline();
    // Four source points come out as five: the first point is repeated to close the ring, and 10
    // mm becomes 10000.
    EXPECT_EQ(outer.x, (std::vector<int32_t>{0, 10000, 10000, 0, 0}));
    EXPECT_EQ(outer.y, (std::vector<int32_t>{0, 0, 10000, 10000, 0}));
    const KMOutline& clean = target.GetCleanOutline();
    // Traced: (5.0004, -1.2349) and (5.0008, -1.2349) both truncate to (5000, -1234) and merge.
    // -0.0004 truncates to 0 and 3.0007 to 3000, and the ring closes on (0, 3000), so four points
    // remain.
    EXPECT_EQ(clean.x, (std::vector<int32_t>{0, 5000, 5000, 0}));
    EXPECT_EQ(clean.y, (std::vector<int32_t>{3000, 0, -1234, 3000}));
    EXPECT_EQ(target.GetSiliuLine().GetPointCount(), 2);
    // The hem line's two end points scale the same way: 1.5 becomes 1500 and 3.25 becomes 3250.
    EXPECT_EQ(target.GetHemLine().x, (std::vector<int32_t>{1500, 3250}));
    EXPECT_EQ(target.GetHemLine().y, (std::vector<int32_t>{2000, 4000}));
    ASSERT_EQ(target.GetInnerFlagCount(), 1);
    EXPECT_EQ(target.GetAtInnerFlag(0)->m_lineType, 3);
    double x = 0, y = 0;
    target.GetAtText(0)->GetCenter(&x, &y);
    // Text positions are not scaled to thousandths; the centre compares exactly with the doubles
    // set.
    EXPECT_EQ(x, 12.5);
    EXPECT_EQ(y, 7.25);
    EXPECT_EQ(target.GetAtText(0)->GetText(), "前");
    EXPECT_EQ(target.GetAtUnite(0)->x, 500);
    EXPECT_EQ(target.GetAtUnite(0)->y, -500);
    ASSERT_NE(target.GetMarkingEnding1(), nullptr);
    // Only the first linked ending was set, so the second stays null. The linked ending's
    // three-point outline comes back with four points, closed like the outer one.
    EXPECT_EQ(target.GetMarkingEnding2(), nullptr);
    EXPECT_EQ(target.GetMarkingEnding1()->GetCoarseOutline().GetPointCount(), 4);

    // An outline without points stays empty.
    KMarkEnding empty;
    KMMarkEnding none;
    // A default ending has no coarse points, and the conversion adds no closing point to an empty
    // outline.
    ConvertMarkEnding(&none, &empty);
    EXPECT_EQ(none.GetCoarseOutline().GetPointCount(), 0);
}

// Every graded piece of a graded layer converts, and its outline keeps the
// pattern model's area within what truncation to whole thousandths allows.
TEST(ConvertMarkEndingTest, EveryGradedPieceOfALayer) {
    // Grading needs the installed object factory and a system size table with a current length
    // unit.
    InstalledFactory factory;
    // The global system variable is copied here and written back at the end, so later tests see it
    // unchanged.
    const KSystemVariable savedHeader = *KGlobalData::GetSysVariable();
    KSizeTable sizes;
    KLenUnitTable* lengths = sizes.GetUnitTable()->GetLenUnitTable();
    // Selects the table's first length unit, which KData values such as "4.3" are read in.
    lengths->SetCurrLenUnit(lengths->GetAt(0));
    for (int i = 0; i < 4; ++i) sizes.GetSizeGroup().AddCol(KSizeCol("S" + std::to_string(i)));
    // Four size columns give each graded piece four endings, one per size; column 1 is the current
    // size.
    sizes.GetSizeGroup().SetCurrCol(1);
    // The table is a local, so the global pointer to it is cleared again before the test returns.
    KGlobalData::SetSysSizeTable(&sizes);

    KLayer layer;
    BuildSampleLayer(layer, 12, 3);
    layer.CreateAll(nullptr);
    KPatternGroup* group = layer.GetAtPatternGroup(0);
    int converted = 0;
    for (int i = 0; i < layer.GetPatternCount(); ++i) {
        KPattern* piece = layer.GetAtPattern(i);
        // Mark method 1 with one mark-point record makes CreateMark move point 2 by (4.3, -2.7)
        // between sizes, measured from base point 0.
        piece->GetMarkData().SetMarkMethod(1);
        auto record = std::make_unique<KMPointData>();
        record->SetPoint(piece->GetAtPoint(2));
        KData dx(kDataLength);
        dx.SetData("4.3");
        dx.SetUserValue(4.3);
        KData dy(kDataLength);
        dy.SetData("-2.7");
        dy.SetUserValue(-2.7);
        *record->GetDataX() = dx;
        *record->GetDataY() = dy;
        piece->GetMarkData().AddMPointData(std::move(record));
        piece->GetMarkData().SetBasePoint(piece->GetAtPoint(0));
        // Builds the piece's graded endings in its KMarkData; the assertion below expects one per
        // size column.
        KCreateMark(group, piece).CreateMark();
        const KMarkData& data = piece->GetMarkData();
        ASSERT_EQ(data.GetMarkEndingCount(), 4) << i;
        for (int s = 0; s < data.GetMarkEndingCount(); ++s) {
            KMarkEnding* graded = data.GetAtMarkEnding(s);
            KMMarkEnding marker;
            ConvertMarkEnding(&marker, graded);
            KMOutline& outer = marker.GetCoarseOutline();
            // m_area is read below, so _InitArea must run on the converted outline first.
            outer._InitArea();
            const KPolygon& exact = graded->GetCoarseOutline();
            // A polygon needs more than two points to have an area worth comparing.
            ASSERT_GT(exact.m_x.size(), 2u);
            // Truncating each coordinate by less than 1 um moves every edge
            // by less than 1.5 um: the area changes by at most that much
            // times the perimeter.
            EXPECT_NEAR(outer.m_area, std::fabs(exact.GetArea()), 0.0015 * exact.GetLength())
                << i << "/" << s;
            ++converted;
        }
    }
    // Each piece yields four endings, so twelve conversions means the layer held three pieces.
    EXPECT_EQ(converted, 12);
    // Clears the global size table before the local sizes go out of scope.
    KGlobalData::SetSysSizeTable(nullptr);
    *KGlobalData::GetSysVariable() = savedHeader;
}

}  // namespace
