/*
 * Tests the group helpers of KSewCreate on a layer holding two pieces and two groups: putting a
 * piece into a group, moving it to another, taking it out, and the null group meaning the selected
 * one. A further test checks that CreateAllSewOutlineData rebuilds only the pieces that have a
 * coarse outline.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/model/geometry/kpolygon.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

namespace {

// The layer owns the pieces and the groups; the arrays keep plain pointers for the checks.
struct GroupedLayer {
    GroupedLayer() {
        for (int i = 0; i < 2; ++i) {
            auto piece = std::make_unique<KPattern>();
            pieces[i] = piece.get();
            layer.AddPattern(std::move(piece));
            auto group = std::make_unique<KPatternGroup>();
            groups[i] = group.get();
            layer.AddPatternGroup(std::move(group));
        }
    }
    KLayer layer;
    KPattern* pieces[2] = {};
    KPatternGroup* groups[2] = {};
};

}  // namespace

TEST(KSewCreateGroups, PutInAndOutOfGroups) {
    GroupedLayer fixture;
    KPattern* a = fixture.pieces[0];
    KPattern* b = fixture.pieces[1];
    // On the layer IsPATInGroup is a 0 or 1 flag; on a group it is the piece's position, or -1
    // when absent.
    EXPECT_EQ(KSewCreate::IsPATInGroup(&fixture.layer, a), 0);
    EXPECT_EQ(KSewCreate::FindPATInGroup(&fixture.layer, a), nullptr);

    KSewCreate::PutPATInGroup(&fixture.layer, fixture.groups[1], b);
    KSewCreate::PutPATInGroup(&fixture.layer, fixture.groups[1], a);
    EXPECT_EQ(KSewCreate::IsPATInGroup(&fixture.layer, a), 1);
    // The group form answers the position, not a flag.
    EXPECT_EQ(KSewCreate::IsPATInGroup(fixture.groups[1], b), 0);
    // b went in first, so b is at 0 and a at 1.
    EXPECT_EQ(KSewCreate::IsPATInGroup(fixture.groups[1], a), 1);
    EXPECT_EQ(KSewCreate::IsPATInGroup(fixture.groups[0], a), -1);

    // Moving leaves it in one group only; null means the selected group.
    fixture.layer.SetSelGroup(fixture.groups[0]);
    // Null stands for the selected group, and the move takes a out of groups[1].
    KSewCreate::PutPATInGroup(&fixture.layer, nullptr, a);
    EXPECT_EQ(KSewCreate::FindPATInGroup(&fixture.layer, a), fixture.groups[0]);
    EXPECT_EQ(KSewCreate::IsPATInGroup(fixture.groups[1], a), -1);

    KSewCreate::PutPATOutGroup(&fixture.layer, a);
    EXPECT_EQ(KSewCreate::IsPATInGroup(&fixture.layer, a), 0);
    // Taking a out leaves b at position 0.
    EXPECT_EQ(KSewCreate::IsPATInGroup(fixture.groups[1], b), 0);
}

TEST(KSewCreateGroups, WithoutGroupsAPieceStaysOutside) {
    KLayer layer;
    auto owned = std::make_unique<KPattern>();
    KPattern* piece = owned.get();
    layer.AddPattern(std::move(owned));
    // With no group selected, a null group puts the piece nowhere.
    KSewCreate::PutPATInGroup(&layer, nullptr, piece);
    EXPECT_EQ(KSewCreate::IsPATInGroup(&layer, piece), 0);
}

TEST(KSewCreateGroups, RebuildsOnlyPiecesWithACut) {
    KPolygon clean;
    clean.m_x = {0, 10, 10};
    clean.m_y = {0, 0, 10};
    KPolygon coarse;
    // The single point (5, 5) makes the rebuild visible.
    coarse.m_x = {5};
    coarse.m_y = {5};
    KLayer layer;
    auto sewn = std::make_unique<KPattern>();
    sewn->SetCleanOutline(&clean);
    sewn->SetCoarseOutline(&coarse);
    sewn->GetPatternInfo().SetCleanType(0);
    auto plain = std::make_unique<KPattern>();
    plain->SetCleanOutline(&clean);
    KPattern* plainPiece = plain.get();
    layer.AddPattern(std::move(sewn));
    layer.AddPattern(std::move(plain));
    // Clean type 0 makes the rebuild copy the clean points into the coarse outline; the piece
    // without one gets neither an outline nor a copy.
    KSewCreate::CreateAllSewOutlineData(&layer);
    EXPECT_EQ(coarse.m_x, clean.m_x);
    EXPECT_EQ(coarse.m_y, clean.m_y);
    EXPECT_EQ(plainPiece->GetCoarseOutline(), nullptr);
    EXPECT_TRUE(plainPiece->GetCoarseOutlineCopy().m_x.empty());
}
