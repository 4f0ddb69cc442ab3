/*
 * Checks the piece record: its defaults, loading records as older versions wrote them, byte-exact
 * round trips with nested variants, the cap on variant depth, switching to the hem variant,
 * transforms, the bounding box and zeroing, list ownership and sorting. RecordBytes assembles
 * older records field by field, so each version gate can be checked. Record saves a piece at a
 * given version, 7.0 by default, and returns the bytes that the checks compare.
 */
#include "marker/model/piece/kmmarkending.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "marker/testing/kmsamplepieces.h"
#include "platform/file/kfile.h"

namespace {

std::string Record(const KMMarkEnding& piece, double version = 7.0) {
    KFile file;
    // A failed save is marked as a failure but still returns the bytes, so comparisons can
    // continue.
    EXPECT_TRUE(piece.Save(&file, version));
    return file.Bytes();
}

// Writes a piece record field by field, as an older program wrote it.
class RecordBytes {
public:
    // Each setter appends its value's bytes in host byte order and returns the builder, so fields
    // chain in file order.
    RecordBytes& Int(int32_t v) { return Raw(&v, sizeof v); }
    RecordBytes& Double(double v) { return Raw(&v, sizeof v); }
    RecordBytes& Byte(uint8_t v) { return Raw(&v, 1); }
    RecordBytes& Str(const std::string& gbk) {
        // Writes a 4-byte length followed by the bytes exactly as given, with no terminator.
        Int(static_cast<int32_t>(gbk.size()));
        m_bytes += gbk;
        return *this;
    }
    RecordBytes& EmptyLine() { return Int(0).Int(-1).Int(0); }
    // Fields 1 to 30 of a piece with a one-edge outline and no list entries.
    RecordBytes& Base(int32_t fillColour) {
        // The fill colour is a parameter so that versions 2 and 3, which store no reverse fill,
        // can be seen copying it into the reverse fill.
        Str("A").Str("B").Str("C").Str("D").Int(3).Int(1).Int(1).Int(2).Int(0);
        Byte(1).Byte(0).Byte(0).Double(0).Double(0).Int(fillColour).Double(1.5);
        EmptyLine();                                            // hem line
        Int(3).Int(0).Int(0).Int(10000).Int(0).Int(0).Int(5000).Int(-1).Int(0);  // outer
        EmptyLine().EmptyLine();                                // clean, grain
        for (int i = 0; i < 8; ++i) Int(0);                     // the eight lists
        return Int(4).Int(1);                                   // suit and part numbers
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    RecordBytes& Raw(const void* data, size_t size) {
        m_bytes.append(static_cast<const char*>(data), size);
        return *this;
    }
    std::string m_bytes;
};

TEST(KMMarkEndingTest, NewAndEmptied) {
    KMMarkEnding piece;
    EXPECT_EQ(piece.GetFileID(), -1);
    EXPECT_EQ(piece.GetLDouble(), 1);
    EXPECT_EQ(piece.GetPATCount(), 1);
    EXPECT_EQ(piece.GetPATRevCount(), 0);
    EXPECT_TRUE(piece.GetRotate());
    EXPECT_EQ(piece.GetFillColor(), 0xFFF0FF);
    EXPECT_EQ(piece.GetRevFillColor(), 0xFFF0FF);
    EXPECT_EQ(piece.GetLRVDouble(), 0);
    // EmptyData differs from the constructor: the per-set count becomes 2 and both fills become 0.
    // The checks pin both sets of values.
    piece.EmptyData();
    EXPECT_EQ(piece.GetLRVDouble(), 2);
    EXPECT_EQ(piece.GetFillColor(), 0);
    EXPECT_EQ(piece.GetRevFillColor(), 0);
}

TEST(KMMarkEndingTest, OlderRecordsLoadWithTheirGates) {
    struct Case {
        double version;
        std::string bytes;
        int perSet;
        bool hemState;
        int32_t revFill;
    };
    const std::vector<Case> cases = {
        {2.0, RecordBytes().Base(0x112233).Bytes(), 0, false, 0x112233},
        {3.0, RecordBytes().Base(0x112233).Int(4).Byte(1).Int(1).Int(1).Bytes(), 4, true,
         0x112233},
        {4.0, RecordBytes().Base(0x112233).Int(4).Byte(0).Int(1).Int(1).Int(0x445566).Bytes(), 4,
         false, 0x445566},
    };
    for (const Case& c : cases) {
        KMMarkEnding piece;
        KFile in(c.bytes);
        // Each record must load completely, with no bytes left over, at the version it was written
        // for.
        ASSERT_TRUE(piece.Load(&in, c.version)) << c.version;
        EXPECT_EQ(in.Remaining(), 0u) << c.version;
        EXPECT_EQ(piece.GetName(), "A");
        EXPECT_EQ(piece.GetFileID(), 3);
        EXPECT_EQ(piece.GetPATCount(), 2);
        EXPECT_EQ(piece.GetSpace(), 1.5);
        EXPECT_EQ(piece.GetSuitNumber(), 4);
        EXPECT_EQ(piece.GetOuterOutline().GetPointCount(), 3);
        // The outline's box and area are recomputed on load, since the record carries only points.
        EXPECT_EQ(piece.GetOuterOutline().m_right, 10000);  // caches refreshed
        EXPECT_DOUBLE_EQ(piece.GetOuterOutline().m_area, 25.0);
        EXPECT_EQ(piece.GetLRVDouble(), c.perSet) << c.version;
        EXPECT_EQ(piece.GetHemState(), c.hemState) << c.version;
        EXPECT_EQ(piece.GetRevFillColor(), c.revFill) << c.version;
        EXPECT_EQ(piece.GetMarkingEnding1(), nullptr);
        EXPECT_EQ(piece.GetMarkingEnding2(), nullptr);
        // Each truncated copy fails and changes nothing.
        for (size_t cut = 0; cut < c.bytes.size(); cut += 3) {
            KMMarkEnding kept;
            KFile shortFile(c.bytes.substr(0, cut));
            EXPECT_FALSE(kept.Load(&shortFile, c.version)) << cut;
            EXPECT_EQ(Record(kept), Record(KMMarkEnding())) << cut;
        }
    }
}

TEST(KMMarkEndingTest, RoundTripsWithNestedVariants) {
    const auto piece = kmsample::HemPiece();
    const std::string bytes = Record(*piece);
    KMMarkEnding read;
    KFile in(bytes);
    ASSERT_TRUE(read.Load(&in, 7.0));
    EXPECT_EQ(in.Remaining(), 0u);
    // Saving the loaded piece must reproduce the bytes, including variant 2's own variant 1, which
    // is two levels deep.
    EXPECT_EQ(Record(read), bytes);
    ASSERT_NE(read.GetMarkingEnding2(), nullptr);
    ASSERT_NE(read.GetMarkingEnding2()->GetMarkingEnding1(), nullptr);
    EXPECT_EQ(read.GetMarkingEnding2()->GetMarkingEnding1()->GetName(), "内");
    // A copy is deep and writes the same bytes.
    const KMMarkEnding copy(*piece);
    // The copy is deep: its variant is a different object, yet it saves the same bytes.
    EXPECT_NE(copy.GetMarkingEnding1(), piece->GetMarkingEnding1());
    EXPECT_EQ(Record(copy), bytes);
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        KMMarkEnding kept;
        KFile shortFile(bytes.substr(0, cut));
        EXPECT_FALSE(kept.Load(&shortFile, 7.0)) << cut;
        // Even a load that fails late must leave the outline without points.
        EXPECT_EQ(kept.GetOuterOutline().GetPointCount(), 0) << cut;
    }
}

TEST(KMMarkEndingTest, VariantsNestOnlySoDeep) {
    // Each level holds its variant 1, one deeper than the limit.
    auto nest = [](int levels) {
        auto top = std::make_unique<KMMarkEnding>();
        KMMarkEnding* at = top.get();
        for (int i = 0; i < levels; ++i) {
            at->SetMarkingEnding1(std::make_unique<KMMarkEnding>());
            at = at->GetMarkingEnding1();
        }
        return Record(*top);
    };
    KMMarkEnding deepest;
    KFile ok(nest(KMMarkEnding::kMaxLinkDepth));
    EXPECT_TRUE(deepest.Load(&ok, 7.0));
    KMMarkEnding refused;
    KFile tooDeep(nest(KMMarkEnding::kMaxLinkDepth + 1));
    EXPECT_FALSE(refused.Load(&tooDeep, 7.0));
    EXPECT_EQ(refused.GetMarkingEnding1(), nullptr);
}

TEST(KMMarkEndingTest, HemVariants) {
    auto piece = kmsample::HemPiece();
    EXPECT_EQ(piece->CanHem(), 1);
    piece->SetName("kept");
    // Switching to the hem variant changes the outline (bottom 28000 instead of 30000) but keeps
    // the name that was set.
    piece->ResetHemData(true);
    EXPECT_TRUE(piece->GetHemState());
    EXPECT_EQ(piece->GetOuterOutline().m_bottom, 28000);
    EXPECT_EQ(piece->GetName(), "kept");
    EXPECT_EQ(piece->GetInnerFlagCount(), 1);
    piece->ResetHemData(false);
    EXPECT_EQ(piece->GetOuterOutline().m_bottom, 30000);

    // Moving first shows the variant at the moved place.
    piece->_Move(5000, 0);
    piece->ResetHemData(true);
    EXPECT_EQ(piece->GetOuterOutline().x[0], 5000);

    // With one variant nothing changes, not even the state.
    auto single = kmsample::Piece("后片", 0, 0, 1000, 1000);
    single->SetMarkingEnding1(kmsample::Piece("后片", 0, 0, 500, 500));
    // With only one variant, CanHem gives 0 and ResetHemData changes no byte, not even the hem
    // state.
    const std::string before = Record(*single);
    EXPECT_EQ(single->CanHem(), 0);
    single->ResetHemData(true);
    EXPECT_EQ(Record(*single), before);
}

TEST(KMMarkEndingTest, TransformsReachEveryElementAndTheVariants) {
    auto piece = kmsample::HemPiece();
    // One move must reach the pieces in the unite list, the text, and variant 2's own variant 1.
    piece->_Move(1000, 2000);
    EXPECT_EQ(piece->GetAtUnite(0)->y, 2000);
    EXPECT_EQ(piece->GetMarkingEnding2()->GetMarkingEnding1()->GetOuterOutline().x[0], 1000);
    double x = 0, y = 0;
    piece->GetAtText(0)->GetCenter(&x, &y);
    EXPECT_DOUBLE_EQ(x, 21.0);
    // Mirroring about x = 0 sends variant 1's siliu line to x -11000. Mirroring about y = 0 sends
    // the hem line to y -30000.
    piece->_RevLR(0);
    EXPECT_EQ(piece->GetMarkingEnding1()->GetSiliuLine().x[0], -11000);
    piece->_RevUD(0);
    EXPECT_EQ(piece->GetHemLine().y[0], -30000);
}

TEST(KMMarkEndingTest, ZeroAndRect) {
    auto piece = kmsample::Piece("袖", 10000, 20000, 30000, 40000);
    // A notch sticking out to the left of the outline.
    piece->AddOuterFlag(kmsample::TwoPointLine<KMComline>(8000, 30000, 10000, 30000));
    int32_t l = 0, t = 0, r = 0, b = 0;
    // The box covers the flag as well as the outline. The left edge is the flag's 8000, not the
    // outline's 10000, and the right edge is 10000 + 30000 = 40000.
    piece->_Rect(l, t, r, b);
    EXPECT_EQ(l, 8000);
    EXPECT_EQ(t, 20000);
    EXPECT_EQ(r, 40000);
    // Zeroing shifts the piece by the outline's own box. The outline moves from 10000 to 0, so the
    // flag at 8000 lands at -2000.
    EXPECT_TRUE(piece->_Zero());
    EXPECT_EQ(piece->GetOuterOutline().m_left, 0);
    EXPECT_EQ(piece->GetOuterOutline().m_top, 0);
    EXPECT_EQ(piece->GetAtOuterFlag(1)->x[0], -2000);

    // Without outlines the values handed in start the box.
    KMMarkEnding bare;
    bare.AddFlagLine(kmsample::TwoPointLine<KMPolyline>(5, 6, 7, 8));
    // The box grows from the values passed in: left 100 drops to the line's 5, and right 0 rises
    // to its 7.
    l = t = 100;
    r = b = 0;
    bare._Rect(l, t, r, b);
    EXPECT_EQ(l, 5);
    EXPECT_EQ(t, 6);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(b, 8);
}

TEST(KMMarkEndingTest, ListsTakeAndHandBack) {
    auto piece = kmsample::Piece("领", 0, 0, 1000, 1000);
    KMText stranger;
    // A text the piece does not hold returns null and leaves the list unchanged.
    EXPECT_EQ(piece->RemoveAtText(&stranger), nullptr);
    EXPECT_EQ(piece->GetTextCount(), 1);
    KMText* held = piece->GetAtText(0);
    // Removing a held text hands back ownership of that same object.
    std::unique_ptr<KMText> back = piece->RemoveAtText(held);
    EXPECT_EQ(back.get(), held);
    EXPECT_EQ(piece->GetTextCount(), 0);
}

TEST(KMMarkEndingTest, SortByAreaLeftAndTop) {
    auto a = kmsample::Piece("a", 300, 10, 1000, 1000);
    auto b = kmsample::Piece("b", 100, 30, 2000, 2000);
    auto c = kmsample::Piece("c", 200, 20, 1000, 1000);
    struct Case {
        int type;
        std::string order;
    } const cases[] = {{0, "bac"}, {1, "bca"}, {2, "acb"}, {7, "abc"}};
    for (const Case& cs : cases) {
        std::vector<KMMarkEnding*> pieces = {a.get(), b.get(), c.get()};
        KMMarkEnding::SortMarkEnding(pieces, cs.type);
        std::string order;
        for (const KMMarkEnding* p : pieces) order += p->GetName();
        EXPECT_EQ(order, cs.order) << cs.type;
    }
}

}  // namespace
