/*
 * Tests KPatternData, which owns a piece's annotations in nine lists: symbols, nets, inner flags,
 * outer flags, flag lines, darts, plies, edge lines and shrinks. An empty record is nine zero
 * counts. Loading appends to the existing lists and attaches each loaded item to the owning piece.
 * DeleteObject drops items that depend on a removed object or clears single references, while
 * ReplaceObject, Collect, Clone and the transforms pass through to the kinds that hold the
 * affected data. The last two tests build and load KFlagLineData entries.
 */
#include <gtest/gtest.h>

#include "core/model/base/kreadcopydata.h"
#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/knamespace.h"
#include "pattern/model/kpatterndata.h"
#include "pattern/tests/annotation_fixture.h"

namespace {

// A piece with one annotation of every kind over its own points.
struct FullPiece : AnnotatedPiece {
    // Each annotation kind refers to some of a, b, c, the curve or the outline, so the deletion
    // tests can show which kinds depend on which object.
    FullPiece() {
        outline = Outline({0, 100, 100, 0}, {0, 0, 60, 60});
        SetOutlines(outline);
        a = Make<KPoint>(20, 20);
        b = Make<KPoint>(40, 20);
        c = Make<KPoint>(30, 40);
        curve = Make<KPolyline>();
        curve->m_x = {10, 50, 90};
        curve->m_y = {50, 45, 50};
        KPatternData& data = piece.GetPatternData();
        auto symbol = std::make_unique<KSymbolData>();
        symbol->SetAnchor(a);
        symbol->SetGuideLine(curve);
        data.AddSymbolData(std::move(symbol));
        auto net = std::make_unique<KNetData>();
        net->SetBasePoints(a, b);
        data.AddNetData(std::move(net));
        auto inner = std::make_unique<KInnerFlag>(c);
        inner->InitFlagType(1);
        data.AddInnerFlagData(std::move(inner));
        auto outer = std::make_unique<KOuterFlag>(b, a, c);
        outer->InitFlagType(1);
        data.AddOuterFlagData(std::move(outer));
        auto line = std::make_unique<KFlagLineData>();
        line->AddEntry(nullptr, a, b);
        line->AddEntry(curve, nullptr, nullptr);
        data.AddFlagLineData(std::move(line));
        auto dart = std::make_unique<KPleateData>();
        // The dart's elements are a, c and b, in that order, which the replace and clone tests
        // read back by index.
        for (KObject* e : {static_cast<KObject*>(a), static_cast<KObject*>(c),
                           static_cast<KObject*>(b)}) {
            dart->AddElement(e);
        }
        data.AddPleateData(std::move(dart));
        auto ply = std::make_unique<KPlyData>();
        data.AddPlyData(std::move(ply));
        auto edge = std::make_unique<KZhiKouLineData>();
        edge->SetOutline(outline);
        edge->SetPoints(a, b);
        data.AddZhiKouLineData(std::move(edge));
        auto shrink = std::make_unique<KShrinkData>();
        shrink->SetPoints(b, c);
        data.AddShrinkData(std::move(shrink));
    }
    KPolygon* outline;
    KPoint* a;
    KPoint* b;
    KPoint* c;
    KPolyline* curve;
};

// The order follows the nine lists as the tests compare them.
std::vector<int> Counts(KPatternData& data) {
    return {data.GetSymbolDataCount(), data.GetNetDataCount(),     data.GetInnerFlagDataCount(),
            data.GetOuterFlagDataCount(), data.GetFlagLineDataCount(), data.GetPleateDataCount(),
            data.GetPlyDataCount(),     data.GetZhiKouLineDataCount(), data.GetShrinkDataCount()};
}

}  // namespace

TEST(KPatternData, EmptyRecordIsNineZeroCounts) {
    KPatternData data;
    KReadData context;
    KFile file;
    ASSERT_TRUE(data.Save(&file, &context));
    // 36 zero bytes are nine 4-byte counts of zero.
    EXPECT_EQ(file.Bytes(), std::string(36, '\0'));
    KFile in(file.Bytes());
    KPatternData loaded;
    EXPECT_TRUE(loaded.Load(&in, &context));
    EXPECT_EQ(Counts(loaded), std::vector<int>(9, 0));
}

TEST(KPatternData, RoundTripAttachesAndAppends) {
    FullPiece full;
    KReadData context;
    context.SetVersion(11);
    full.List(context);
    KFile file;
    ASSERT_TRUE(full.piece.GetPatternData().Save(&file, &context));

    AnnotatedPiece other;
    KPatternData& target = other.piece.GetPatternData();
    // The target already holds one inner flag, so the loaded flag is appended at index 1 and the
    // inner-flag count becomes 2.
    target.AddInnerFlagData(std::make_unique<KInnerFlag>());
    KFile in(file.Bytes());
    ASSERT_TRUE(target.Load(&in, &context));
    EXPECT_EQ(Counts(target), (std::vector<int>{1, 1, 2, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(target.GetAtInnerFlagData(1)->GetPoint(), full.c);
    // Loaded outer flags and nets are attached to the target piece, not to the piece that was
    // saved.
    EXPECT_EQ(target.GetAtOuterFlagData(0)->GetPattern(), &other.piece);
    EXPECT_EQ(target.GetAtNetData(0)->GetPattern(), &other.piece);

    // Every truncation fails the load; none crashes.
    for (size_t cut = 0; cut < file.Bytes().size(); cut += 7) {
        KFile shortFile(file.Bytes().substr(0, cut));
        KPatternData partial;
        EXPECT_FALSE(partial.Load(&shortFile, &context)) << cut;
    }
}

TEST(KPatternData, CountBeyondTheFileFails) {
    KFile file;
    // A huge count with no items after it fails the load, and nothing is added.
    file.WriteInt(0x7FFFFFFF);
    KFile in(file.Bytes());
    KPatternData data;
    KReadData context;
    EXPECT_FALSE(data.Load(&in, &context));
    EXPECT_EQ(data.GetSymbolDataCount(), 0);
}

TEST(KPatternData, DeletingReferencedObjects) {
    FullPiece full;
    KPatternData& data = full.piece.GetPatternData();
    KPoint unused(1, 1);
    // An object that nothing refers to returns 0 and leaves every list unchanged.
    EXPECT_EQ(data.DeleteObject(&unused), 0);
    EXPECT_EQ(Counts(data), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1}));

    // The curve: the symbol only loses its guide line; the mark line, used
    // by its second entry, goes whole.
    EXPECT_EQ(data.DeleteObject(full.curve), 1);
    EXPECT_EQ(Counts(data), (std::vector<int>{1, 1, 1, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(data.GetAtSymbolData(0)->GetGuideLine(), nullptr);

    // Deleting c removes every item built on it: the inner flag, the outer flag (b, a, c), the
    // dart and the shrink (b, c). The net, ply and edge line do not use c and stay. The result is
    // still 1 although four items go.
    EXPECT_EQ(data.DeleteObject(full.c), 1);
    EXPECT_EQ(Counts(data), (std::vector<int>{1, 1, 0, 0, 0, 0, 1, 1, 0}));
    // Deleting the outline removes the edge line that was built on it.
    EXPECT_EQ(data.DeleteObject(full.outline), 1);
    EXPECT_EQ(data.GetZhiKouLineDataCount(), 0);
}

TEST(KPatternData, ReplaceCollectAndFind) {
    FullPiece full;
    KPatternData& data = full.piece.GetPatternData();
    KPoint moved(25, 25);
    // Both the symbol's anchor and the dart's first element pointed to a, and both now point to
    // the replacement.
    data.ReplaceObject(full.a, &moved);
    EXPECT_EQ(data.GetAtSymbolData(0)->GetAnchor(), &moved);
    EXPECT_EQ(data.GetAtPleateData(0)->GetAtElement(0), &moved);

    KReadData context;
    data.Collect(&context);
    // The edge line gives its points, never its outline.
    EXPECT_EQ(context.FindObject(full.outline), -1);
    EXPECT_GE(context.FindObject(&moved), 0);
    EXPECT_GE(context.FindObject(full.curve), 0);
    KReadData values;
    // CollectData gathers values rather than objects; the expected size is the total over this
    // piece's items.
    data.CollectData(&values);
    EXPECT_EQ(values.GetDataSize(), 3 + 3 + 2 + 2);

    EXPECT_TRUE(data.FindData(data.GetAtShrinkData(0)));
    EXPECT_FALSE(data.FindData(full.a));
    // RemoveAtData returns nullptr for an object that is not in any list. For a listed item it
    // hands back ownership and removes it from its list.
    EXPECT_EQ(data.RemoveAtData(full.a), nullptr);
    std::unique_ptr<KObject> taken = data.RemoveAtData(data.GetAtNetData(0));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(data.GetNetDataCount(), 0);
    EXPECT_FALSE(data.FindData(taken.get()));
    EXPECT_TRUE(KPatternData::IsPATDataObject(taken.get()));
    EXPECT_FALSE(KPatternData::IsPATDataObject(full.a));
}

TEST(KPatternData, ClickFinders) {
    FullPiece full;
    KPatternData& data = full.piece.GetPatternData();
    // Create builds the shapes the click finders test against.
    data.Create();
    // Darts are hit inside their area; a point outside finds nothing.
    EXPECT_EQ(data.FindPleateData(nullptr, 30, 25, 4), data.GetAtPleateData(0));
    EXPECT_EQ(data.FindPleateData(nullptr, 80, 10, 4), nullptr);
    EXPECT_EQ(data.FindPlyData(nullptr, 30, 25, 4), nullptr);
    std::vector<KObject*> found;
    // The box (25,35)-(35,45) contains the inner flag's point c at (30,40).
    EXPECT_EQ(data.FindInnerFlagData(nullptr, 25, 35, 35, 45, found), 1);
    EXPECT_EQ(data.FindOuterFlagData(nullptr, 200, 200, 210, 210, found), 1);
}

TEST(KPatternData, CloneAppendsBehindAndFollowsTheClones) {
    FullPiece full;
    KReadCopyData copy(nullptr);
    KPoint aClone(0, 0);
    // Only a's clone is known: the other references clone to none.
    copy.GetReadData().AddObject(full.a);
    copy.GetCloneData().AddObject(&aClone);
    full.piece.GetPatternData().GetAtPleateData(0)->SetFoldDirection(2);

    AnnotatedPiece other;
    KPatternData& target = other.piece.GetPatternData();
    target.AddShrinkData(std::make_unique<KShrinkData>());
    full.piece.GetPatternData().Clone(&copy, target);
    // The clones are appended after the target's own shrink. Index 0 is still the target's empty
    // shrink, and index 1 is a new object, not the source's.
    EXPECT_EQ(Counts(target), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(target.GetAtShrinkData(0)->GetFirstPoint(), nullptr);
    EXPECT_EQ(target.GetAtSymbolData(0)->GetAnchor(), &aClone);
    EXPECT_EQ(target.GetAtSymbolData(0)->GetGuideLine(), nullptr);
    EXPECT_EQ(target.GetAtPleateData(0)->GetAtElement(0), &aClone);
    EXPECT_EQ(target.GetAtPleateData(0)->GetAtElement(1), nullptr);
    EXPECT_EQ(target.GetAtPleateData(0)->GetFoldDirection(), 2);
    EXPECT_EQ(target.GetAtOuterFlagData(0)->GetPattern(), &other.piece);
    EXPECT_NE(target.GetAtShrinkData(1), full.piece.GetPatternData().GetAtShrinkData(0));
}

TEST(KPatternData, TransformsReachOnlyTheirKinds) {
    FullPiece full;
    KPatternData& data = full.piece.GetPatternData();
    data.GetAtSymbolData(0)->SetOffset(5, 0);
    // The symbol offset is relative, so a move leaves it at (5, 0).
    data._Move(10, 10);
    EXPECT_EQ(data.GetAtSymbolData(0)->GetOffsetX(), 5);
    // Rotating by half pi about the origin turns the offset (5, 0) into (0, 5).
    data._Rotate(0, 0, kHalfPi);
    EXPECT_NEAR(data.GetAtSymbolData(0)->GetOffsetX(), 0, 1e-9);
    EXPECT_NEAR(data.GetAtSymbolData(0)->GetOffsetY(), 5, 1e-9);
    // A mirror flips the net's and the shrink's side to -1 and swaps the edge line's points, so b
    // becomes the start. A second mirror restores both.
    data._Symmetry(0, 0, 0, 10);
    EXPECT_EQ(data.GetAtNetData(0)->GetSide(), -1);
    EXPECT_EQ(data.GetAtShrinkData(0)->GetSide(), -1);
    EXPECT_EQ(data.GetAtZhiKouLineData(0)->GetStartPoint(), full.b);
    data._Symmetry(0, 0, 0, 10);
    EXPECT_EQ(data.GetAtNetData(0)->GetSide(), 1);
    EXPECT_EQ(data.GetAtZhiKouLineData(0)->GetStartPoint(), full.a);
}

TEST(KFlagLineData, EntriesBuildOnePolyline) {
    AnnotatedPiece fixture;
    auto* line = fixture.Make<KLine>(0, 0, 10, 0);
    auto* s = fixture.Make<KPoint>(10, 5);
    auto* e = fixture.Make<KPoint>(20, 5);
    auto* curve = fixture.Make<KPolyline>();
    curve->m_x = {30, 40, 50};
    curve->m_y = {0, 10, 0};
    KFlagLineData mark;
    // A line entry contributes its two endpoints, and a point-pair entry contributes its start and
    // end, which gives four points in order.
    mark.AddEntry(line, nullptr, nullptr);
    mark.AddEntry(nullptr, s, e);
    mark.Create();
    ExpectPoints(PointsOf(mark.GetDest()), {{0, 0}, {10, 0}, {10, 5}, {20, 5}});
    // A curve without its end point gives all of it; the target grows.
    mark.AddEntry(curve, s, nullptr);
    // The existing point (-1,-1) is kept and the new points follow it: 1 + 4 + 3 = 8.
    KPolyline target;
    target.m_x = {-1};
    target.m_y = {-1};
    mark.CreatePolyline(target);
    EXPECT_EQ(target.m_x.size(), 1u + 4u + 3u);
}

TEST(KFlagLineData, Version10HoldsOneEntry) {
    AnnotatedPiece fixture;
    auto* line = fixture.Make<KLine>(0, 0, 10, 0);
    KReadData context;
    fixture.List(context);
    KFlagLineData mark;
    mark.AddEntry(line, nullptr, nullptr);
    const std::string current = RecordOf(mark, context);
    // Version 10 wrote the entry without a count: drop the count word.
    const size_t countAt = current.size() - 16;
    const std::string old = current.substr(0, countAt) + current.substr(countAt + 4);
    context.SetVersion(10);
    KFile in(old);
    KFlagLineData loaded;
    ASSERT_TRUE(loaded.Load(&in, &context));
    // The loader must consume exactly the shortened record, with no bytes left over.
    EXPECT_EQ(in.Remaining(), 0u);
    ASSERT_EQ(loaded.GetEntryCount(), 1);
    EXPECT_EQ(loaded.GetEntryObject(0), line);
    // Saving writes the current layout even when the context says version 10, so the re-saved
    // record equals the current one.
    EXPECT_EQ(RecordOf(loaded, context), current);
}
