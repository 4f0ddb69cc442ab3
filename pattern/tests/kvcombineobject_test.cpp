/*
 * Tests KVCOMBINEObject, which builds its point arrays m_x and m_y from two lists of stroke
 * records, and the KFrame data that stores, removes and retargets such shapes. Each test fills the
 * A1 and A2 lists through Line, calls Create, and then checks the resulting points or record
 * fields.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "pattern/model/kframe.h"
#include "pattern/model/kvcombineobject.h"

namespace {

// The record stores the given pointers unchanged; the tests pass addresses of locals that live as
// long as each shape.
std::unique_ptr<KVCOMBINELINE> Line(KObject* start, KObject* end, KObject* curve = nullptr) {
    auto line = std::make_unique<KVCOMBINELINE>();
    line->start = start;
    line->end = end;
    line->curve = curve;
    return line;
}

TEST(KVCOMBINEObject, OneLineIsItsOwnPiece) {
    KPoint a(5, 1), b(15, 1), c(25, 4.5);
    KPolyline curve;
    curve.m_x = {0, 10, 20, 30};
    curve.m_y = {0, 2, 4, 5};
    struct Case {
        const char* name;
        KObject* end;
        KObject* curve;
        size_t points;  // two per stroke
    };
    // Point a (5, 1) lies on the curve's first span and c (25, 4.5) on its last, so the curve case
    // runs over the inner vertices (10, 2) and (20, 4).
    const Case cases[] = {{"straight", &b, nullptr, 2}, {"curve part of four points", &c, &curve, 6}};
    for (const Case& k : cases) {
        KVCOMBINEObject shape;
        shape.GetVCOMBINELINEA1().push_back(Line(&a, k.end, k.curve));
        shape.GetVCOMBINELINEA2().push_back(Line(&a, &b));
        shape.Create();
        EXPECT_EQ(shape.m_x.size(), k.points) << k.name;
        EXPECT_EQ(shape.GetVCOMBINELINEA2()[0]->x1, 15) << k.name;  // first segment (start, end)
        // A lone stroke is joined to nothing, so its record's piece stays null.
        EXPECT_EQ(shape.GetVCOMBINELINEA1()[0]->piece, nullptr) << k.name;
    }
}

TEST(KVCOMBINEObject, JoinsMoveAndTurnTheFollowingLine) {
    // Piece one: a line from (0, 0) to (10, 0) matched by (0, 0)-(10, 0).
    // Piece two: a line from (100, 50) to (100, 60) matched by (100, 50) to
    // M, which is (110, 50) (only moved) or (100, 40) (turned a quarter).
    KPoint a(0, 0), b(10, 0), c(100, 50), d(100, 60), level(110, 50), up(100, 40);
    struct Case {
        const char* name;
        KPoint* match;
        std::vector<double> x, y;
    };
    // In the moved case the match (100, 50)-(110, 50) points the same way as piece one, so piece
    // two only shifts by (-100, -50) to (0, 0)-(0, 10). In the turned case (0, -1) is turned a
    // quarter to (1, 0), so the offset (0, 10) becomes (-10, 0), giving (0, 0)-(-10, 0).
    const Case cases[] = {
        {"same segment: moved only", &level, {0, 10, 0, 0}, {0, 0, 0, 10}},
        {"turned onto the segment", &up, {0, 10, 0, -10}, {0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        KVCOMBINEObject shape;
        shape.GetVCOMBINELINEA1().push_back(Line(&a, &b));
        shape.GetVCOMBINELINEA1().push_back(Line(&c, &d));
        shape.GetVCOMBINELINEA2().push_back(Line(&a, &b));
        shape.GetVCOMBINELINEA2().push_back(Line(&c, k.match));
        shape.Create();
        ASSERT_EQ(shape.m_x.size(), 4u) << k.name;
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(shape.m_x[i], k.x[i], 1e-6) << k.name << " " << i;
            EXPECT_NEAR(shape.m_y[i], k.y[i], 1e-6) << k.name << " " << i;
        }
    }
}

TEST(KVCOMBINEObject, TooFewRecordsGiveAnEmptyShapeAndAFrameDropsShapesOfARemovedObject) {
    KPoint a(0, 0), b(10, 0), c(5, 5);
    KVCOMBINEObject shape;
    // Preset points show that Create clears old output rather than keeping it when it refuses.
    shape.m_x = {1, 2};
    shape.m_y = {1, 2};
    shape.GetVCOMBINELINEA1().push_back(Line(&a, &b));
    shape.GetVCOMBINELINEA1().push_back(Line(&b, &c));
    shape.GetVCOMBINELINEA2().push_back(Line(&a, &b));  // a join needs two
    shape.Create();
    EXPECT_TRUE(shape.m_x.empty());

    KFrame frame;
    auto kept = std::make_unique<KVCOMBINEObject>();
    kept->GetVCOMBINELINEA1().push_back(Line(&a, &b));
    auto dropped = std::make_unique<KVCOMBINEObject>();
    dropped->GetVCOMBINELINEA2().push_back(Line(&b, &c));
    frame.GetFrameData().AddVCOMBINEObject(std::move(kept));
    frame.GetFrameData().AddVCOMBINEObject(std::move(dropped));
    EXPECT_FALSE(frame.RemoveAtObject(&c));  // not listed, but its shape goes
    EXPECT_EQ(frame.GetFrameData().GetVCOMBINEObjectCount(), 1);
    // The surviving shape's record that started at a must now start at c.
    frame.GetFrameData().ReplaceObject(&a, &c);
    EXPECT_EQ(frame.GetFrameData().GetAtVCOMBINEObject(0)->GetVCOMBINELINEA1()[0]->start, &c);
    // An index past the count gives null rather than failing.
    EXPECT_EQ(frame.GetFrameData().GetAtVCOMBINEObject(5), nullptr);
}

}  // namespace
