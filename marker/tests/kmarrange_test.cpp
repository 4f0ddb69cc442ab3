/*
 * Checks a KMArrange group: its starting state, how rotation and mirroring update its recorded
 * state, that split identifiers keep rising, how copying, cloning, saving and loading treat its
 * pieces and source link, the grain-line hit test, and refreshing a placed piece from its source.
 * Groups are compared through their saved bytes, so two groups count as equal when they write the
 * same record.
 */
#include "marker/model/arrange/kmarrange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/draw/kdc.h"
#include "marker/testing/kmsamplepieces.h"
#include "platform/file/kfile.h"

namespace {

// The program's own value of pi, shorter than M_PI; the expected angles below are built from
// multiples of it.
constexpr double kPiPrime = 3.14159265358;

// Saves at format version 7 and returns the bytes, so equal strings stand for equal saved state.
std::string Record(const KMArrange& group) {
    KFile out;
    EXPECT_TRUE(group.Save(&out, 7.0));
    return out.Bytes();
}

TEST(KMArrangeTest, NewGroup) {
    const KMArrange group;
    EXPECT_TRUE(group.GetPATLeft());
    EXPECT_FALSE(group.GetPATRev());
    EXPECT_EQ(group.GetRotateA(), 0);
    EXPECT_FALSE(group.IsSplit());
    EXPECT_TRUE(group.CanUpdateMarkEndingData());
    EXPECT_EQ(group.GetSrcMarkEnding(), nullptr);
}

// UpdateStateRotate adds the delta and brings the sum into one turn: -π/2 from 0 ends at 3π/2, and
// 3π ends at π.
TEST(KMArrangeTest, StateUpdates) {
    struct Case {
        double start;
        double delta;
        double want;
    } const rotations[] = {{0, M_PI / 2, M_PI / 2}, {0, -M_PI / 2, 3 * M_PI / 2}, {0, 3 * M_PI, M_PI},
                           {1.25, 0, 1.25}};
    for (const Case& c : rotations) {
        KMArrange group;
        group.SetRotateA(c.start);
        group.UpdateStateRotate(c.delta);
        // The degree conversion works with the program's own value of pi.
        EXPECT_NEAR(group.GetRotateA(), c.want, 1e-9) << c.delta;
    }
    KMArrange lr;
    lr.SetRotateA(0.5);
    // A left-right mirror turns angle a into twice kPiPrime minus a and flips PATLeft; a second
    // mirror gives back 0.5 and the left flag.
    lr.UpdateStateLR();
    EXPECT_DOUBLE_EQ(lr.GetRotateA(), 6.28318530716 - 0.5);
    EXPECT_FALSE(lr.GetPATLeft());
    lr.UpdateStateLR();
    EXPECT_NEAR(lr.GetRotateA(), 0.5, 1e-12);
    EXPECT_TRUE(lr.GetPATLeft());

    KMArrange ud;
    // From 0 an up-down mirror gives kPiPrime and sets PATRev while clearing PATLeft; from -4 the
    // expected result is 4 - 9.42477796074, where 9.42477796074 is three times kPiPrime.
    ud.UpdateStateUD();
    EXPECT_DOUBLE_EQ(ud.GetRotateA(), kPiPrime);
    EXPECT_TRUE(ud.GetPATRev());
    EXPECT_FALSE(ud.GetPATLeft());
    ud.SetRotateA(-4);
    ud.UpdateStateUD();
    EXPECT_DOUBLE_EQ(ud.GetRotateA(), -(-4 + 9.42477796074));
}

TEST(KMArrangeTest, SplitIdentifiersNeverRepeat) {
    // Each identifier must be strictly greater than the one before, across 1000 calls in a row.
    double last = KMArrange::CreateUUID();
    EXPECT_GT(last, 40000.0);  // a date after 2009
    for (int i = 0; i < 1000; ++i) {
        const double next = KMArrange::CreateUUID();
        ASSERT_GT(next, last);
        last = next;
    }
}

TEST(KMArrangeTest, CopiesAndRecords) {
    KMMarkEnding source;
    KMArrange group;
    group.SetSrcMarkEnding(&source);
    group.SetPATRev(true);
    group.SetRotateA(1.5);
    group.SetUUID(45000.5);
    group.Add(kmsample::HemPiece());
    const std::string bytes = Record(group);

    KMArrange assigned;
    // Assignment drops the source link but copies every piece: the pointers differ while the saved
    // bytes match.
    assigned = group;
    EXPECT_EQ(assigned.GetSrcMarkEnding(), nullptr);
    EXPECT_EQ(Record(assigned), bytes);
    EXPECT_NE(assigned.GetAt(0), group.GetAt(0));

    KMMarkEnding other;
    KMArrange target;
    target.SetSrcMarkEnding(&other);
    target.Add(kmsample::Piece("x", 0, 0, 10, 10));
    // Clone appends into the target, so its one piece plus the copied one make 2, and the target
    // keeps its own source.
    group.Clone(&target);
    EXPECT_EQ(target.GetSrcMarkEnding(), &other);
    EXPECT_EQ(target.GetCount(), 2);

    KMArrange read;
    KFile in(bytes);
    ASSERT_TRUE(read.Load(&in, 7.0));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(Record(read), bytes);
    // Every fifth prefix, the empty one included, must fail to load and leave the group writing
    // the same record as a fresh one.
    for (size_t cut = 0; cut < bytes.size(); cut += 5) {
        KMArrange kept;
        KFile shortFile(bytes.substr(0, cut));
        EXPECT_FALSE(kept.Load(&shortFile, 7.0)) << cut;
        EXPECT_EQ(Record(kept), Record(KMArrange())) << cut;
    }
}

TEST(KMArrangeTest, LocalRotationAndGrainHits) {
    KMArrange group;
    // An empty group returns 0 whatever angle it is asked about.
    EXPECT_EQ(group.GetLocalRotateA(0, 0, 1), 0);
    group.Add(kmsample::Piece("p", 0, 0, 40000, 20000));
    // About the centre of the piece the angle comes back unchanged.
    EXPECT_EQ(group.GetLocalRotateA(20000, 10000, 0.7), 0.7);
    EXPECT_NEAR(group.GetLocalRotateA(0, 0, M_PI / 2), M_PI / 2, 1e-4);

    // The grain line runs from (10, 10) to (30, 10) mm.
    KDC dc;
    dc.SetParamer(0, 0, 1);
    // FindMSL gives 0 at the line's start, 1 at its end even 2 µm off, 2 on the middle of the line
    // and -1 at 5 mm away.
    EXPECT_EQ(group.FindMSL(&dc, 10000, 10000), 0);
    EXPECT_EQ(group.FindMSL(&dc, 30000, 10002), 1);
    EXPECT_EQ(group.FindMSL(&dc, 20000, 10000), 2);
    EXPECT_EQ(group.FindMSL(&dc, 20000, 15000), -1);
}

TEST(KMArrangeTest, UpdateFromTheSourceKeepsThePlace) {
    auto source = kmsample::Piece("s", 0, 0, 40000, 20000);
    source->GetOuterOutline()._InitRect();
    KMArrange group;
    group.SetSrcMarkEnding(source.get());
    group.Add(std::make_unique<KMMarkEnding>(*source));
    // A right-hand copy turned by a half turn, placed at (100, 50) mm.
    KMMarkEnding* p = group.GetAt(0);
    // Each change to the geometry is paired with the matching state update, so the group's state
    // describes the copy it holds.
    p->_RevUD(10000);
    group.UpdateStateLR();
    p->_Rotate(20000, 10000, kPiPrime);
    group.UpdateStateRotate(kPiPrime);
    p->_Zero();
    p->_Move(100000, 50000);
    // The group's rectangle is refreshed after the moves; l0 and t0 hold the corner the refreshed
    // piece must keep.
    group._InitRect();
    int32_t l0 = 0, t0 = 0, r0 = 0, b0 = 0;
    p->_Rect(l0, t0, r0, b0);

    source->SetName("changed");
    ASSERT_TRUE(group.UpdateMarkEndingData());
    int32_t l = 0, t = 0, r = 0, b = 0;
    group.GetAt(0)->_Rect(l, t, r, b);
    EXPECT_EQ(l, l0);
    EXPECT_EQ(t, t0);
    EXPECT_EQ(group.GetAt(0)->GetName(), "changed");

    // With a nonzero UUID the group refuses to be refreshed from its source.
    group.SetUUID(1);
    EXPECT_FALSE(group.UpdateMarkEndingData());
}

}  // namespace
