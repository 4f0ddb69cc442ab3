// Attaching a parent piece's seam and grading data to a child piece, and
// command 32975.
#include <cmath>

#include "apps/draftor/grading/kparentgrading.h"
#include "apps/draftor/tests/draftortestworld.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/draftordialogcommands.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/klenunittable.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/file/kpatternenvelope.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/testing/kwaitcursorlog.h"
#include "platform/text/knumbertext.h"

namespace {
// Builds a length value that carries both its trimmed text form and the number itself; Grade
// stores one for each axis of a grading record.
KData Length(double value) {
    KData data(kDataLength);
    data.SetData(KNumberText::FormatTrimmed(value));
    data.SetUserValue(value);
    return data;
}

// Whether the outline has a vertex at (x, y).
bool HasVertex(const KPolygon& outline, double x, double y) {
    // The loop is bounded by both coordinate arrays, so arrays of unequal length are never read
    // past their end; the 1e-6 tolerance lets graded coordinates that were computed in floating
    // point still match.
    for (size_t i = 0; i < outline.m_x.size() && i < outline.m_y.size(); ++i) {
        if (std::fabs(outline.m_x[i] - x) < 1e-6 && std::fabs(outline.m_y[i] - y) < 1e-6) {
            return true;
        }
    }
    return false;
}
}  // namespace

// A graded parent 100..300 by 100..260 and a child cut from its top half
// along y = 180: the child shares P0 and P1. P1 grows 5 mm to the right per
// size, P2 also 3 mm down; P0 is the base point. The parent's top edge has
// a 15 mm allowance with a cut corner, its right edge 8 mm.
class DraftorParentGrading : public DraftorTestWorld {
protected:
    // Three size columns S0, S1 and S2 are made, with S1 current, so size i sits i - 1 steps from
    // the base size.
    void SetUp() override {
        DraftorTestWorld::SetUp();
        KSizeGroup& sizes = m_process->GetSizeTable().GetSizeGroup();
        KLenUnitTable* lengths = m_process->GetSizeTable().GetUnitTable()->GetLenUnitTable();
        // Picks the first length unit of the size table's unit table before any grading values are
        // entered.
        lengths->SetCurrLenUnit(lengths->GetAt(0));
        for (int i = 0; i < 3; ++i) {
            sizes.AddCol(KSizeCol("S" + std::to_string(i)));
        }
        sizes.SetCurrCol(1);

        KLayer& layer = *m_doc->GetLayer();
        KFrame* design = layer.GetSelFrame();
        parent = KToolLayer::Piece(layer, design, "前片");
        p0 = KToolLayer::Point(*parent, 100, 100);
        p1 = KToolLayer::Point(*parent, 300, 100);
        p2 = KToolLayer::Point(*parent, 300, 260);
        p3 = KToolLayer::Point(*parent, 100, 260);
        KToolLayer::Outline(*parent, {p0, p1, p2, p3, p0});
        child = KToolLayer::Piece(layer, design, "前片上");
        child->SetParentFrame(0, parent);
        KPoint* e = KToolLayer::Point(*child, 300, 180);
        KPoint* f = KToolLayer::Point(*child, 100, 180);
        // The child's outline reuses the parent's own P0 and P1 objects. The command and the test
        // both treat a point as shared by pointer identity, not by equal coordinates.
        KToolLayer::Outline(*child, {p0, p1, e, f, p0});
        // Both pieces go into one group, because KCreateMark below takes the group at index 0
        // together with the parent.
        auto group = std::make_unique<KPatternGroup>();
        group->SetName("面料");
        group->AddPattern(parent);
        group->AddPattern(child);
        layer.AddPatternGroup(std::move(group));

        KSewData& sew = parent->GetSewData();
        sew.Add(p0, p1, 0, kSewTypeBisectorCut, "15", "4", kSewTypeCleanVert, "15", "0", 0);
        sew.Add(p1, p2, 0, kSewTypeNormal, "8", "0", kSewTypeNormal, "8", "0", 0);
        // Builds the seam structures of both pieces from their sew data. Only the parent has sew
        // records; the child starts with none of its own.
        KSewCreate::CreateSewStructPAT(parent);
        KSewCreate::CreateSewStructPAT(child);
        KMarkData& grading = parent->GetMarkData();
        grading.SetMarkMethod(1);
        Grade(p1, 5, 0);
        Grade(p2, 5, -3);
        grading.SetBasePoint(p0);
        // Generates the parent's per-size mark endings from its grading records and base point.
        // The test later reads their clean outlines, so the records and the base point have to be
        // set before this call.
        KCreateMark(layer.GetAtPatternGroup(0), parent).CreateMark();
        // The child gets the same mark method but no grading records, so anything the command adds
        // can be seen in Describe.
        child->GetMarkData().SetMarkMethod(1);
        layer.SetSelFrame(child);
    }
    // Appends one grading record to the parent, with dx and dy as length values.
    void Grade(KPoint* point, double dx, double dy) {
        auto record = std::make_unique<KMPointData>();
        record->SetPoint(point);
        *record->GetDataX() = Length(dx);
        *record->GetDataY() = Length(dy);
        parent->GetMarkData().AddMPointData(std::move(record));
    }
    // The child's seam and grading data in short.
    static std::string Describe(KPattern& piece) {
        // Reduces a piece to counts, so states can be compared even after undo has replaced the
        // piece objects.
        KMarkData& grading = piece.GetMarkData();
        return std::to_string(piece.GetSewData().GetSewInfoA().size()) + " seams, " +
               std::to_string(grading.GetMPointDataCount()) + " points, " +
               std::to_string(grading.GetMLineDataCount()) + " lines, " +
               std::to_string(grading.GetMarkEndingCount()) + " sizes, base " +
               (grading.GetBasePoint() ? "set" : "none");
    }

    KPattern* parent = nullptr;
    KPattern* child = nullptr;
    KPoint* p0 = nullptr;
    KPoint* p1 = nullptr;
    KPoint* p2 = nullptr;
    KPoint* p3 = nullptr;
};

// The user is asked the command's question exactly once and answers yes. No message follows a
// successful run.
TEST_F(DraftorParentGrading, TheChildGradesLikeItsParentAtEverySharedPoint) {
    ASSERT_EQ(HasParentPiece(child), 1);
    ASSERT_TRUE(KParentGradingCommand::CanRun(child));
    m_prompt.QueueAnswer(true);
    ASSERT_TRUE(KParentGradingCommand::Run(m_doc->GetLayer(), child));
    ASSERT_EQ(m_prompt.Questions().size(), 1u);
    EXPECT_EQ(m_prompt.Questions()[0], KParentGradingCommand::kQuestion);
    EXPECT_TRUE(m_prompt.Messages().empty());

    // Only the shared top edge keeps its record, whole.
    const std::vector<KSewInfo>& seams = child->GetSewData().GetSewInfoA();
    // The p1-p2 seam is dropped because P2 is not in the child's outline; the p0-p1 seam keeps all
    // of its start and end settings.
    ASSERT_EQ(seams.size(), 1u);
    EXPECT_EQ(seams[0].point1, p0);
    EXPECT_EQ(seams[0].point2, p1);
    EXPECT_EQ(seams[0].startType, kSewTypeBisectorCut);
    EXPECT_EQ(seams[0].endType, kSewTypeCleanVert);
    EXPECT_EQ(seams[0].startValue.GetData(), "15");
    EXPECT_EQ(seams[0].startCut.GetData(), "4");
    // The base point and the record of the shared point P1; P2 is not shared.
    const KMarkData& grading = child->GetMarkData();
    EXPECT_EQ(grading.GetBasePoint(), p0);
    ASSERT_EQ(grading.GetMPointDataCount(), 1);
    EXPECT_EQ(grading.GetAtMPointData(0)->GetPoint(), p1);

    const KMarkData& parentGrading = parent->GetMarkData();
    // The child is expected to have one mark ending per size column, the same as the parent.
    ASSERT_EQ(grading.GetMarkEndingCount(), 3);
    ASSERT_EQ(parentGrading.GetMarkEndingCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // For example, S0 gives 295, S1 gives the base 300 and S2 gives 305, because P1 grows 5
        // per size step.
        const double x1 = 300 + 5.0 * (i - 1);
        // The same corner positions are checked in the child's and the parent's endings, which
        // shows that the child follows its parent's grading.
        for (const KMarkData* data : {&grading, &parentGrading}) {
            const KPolygon& clean = data->GetAtMarkEnding(i)->GetCleanOutline();
            EXPECT_TRUE(HasVertex(clean, 100, 100)) << i;
            EXPECT_TRUE(HasVertex(clean, x1, 100)) << i;
        }
    }
}

TEST_F(DraftorParentGrading, TwiceIsOnceAndOneUndoRestoresTheChild) {
    const std::string before = Describe(*child);
    m_prompt.QueueAnswer(true);
    ASSERT_TRUE(KParentGradingCommand::Run(m_doc->GetLayer(), child));
    // The serialized layer after the first confirmed run is the reference that later runs are
    // compared against.
    const std::string once = LayerBytes();
    m_prompt.QueueAnswer(true);
    ASSERT_TRUE(KParentGradingCommand::Run(m_doc->GetLayer(), child));
    // A second confirmed run leaves the bytes unchanged, so existing records are neither
    // duplicated nor altered.
    EXPECT_TRUE(LayerBytes() == once);
    // A No changes nothing.
    m_prompt.QueueAnswer(false);
    EXPECT_FALSE(KParentGradingCommand::Run(m_doc->GetLayer(), child));
    EXPECT_TRUE(LayerBytes() == once);

    // Undo restores the child (the undo copy of the layer is a new one).
    m_doc->OnEditUndo();
    m_doc->OnEditUndo();
    KPattern* restored = nullptr;
    // After undo, the piece is found again by its name, because the old pointer no longer belongs
    // to the current layer.
    for (int i = 0; i < m_doc->GetLayer()->GetPatternCount(); ++i) {
        if (m_doc->GetLayer()->GetAtPattern(i)->GetName() == "前片上") {
            restored = m_doc->GetLayer()->GetAtPattern(i);
        }
    }
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(Describe(*restored), before);

    // The graded layer saves and loads again to the same bytes.
    m_doc->OnEditRedo();
    const std::string saved = SaveAs("graded.kpd");
    ASSERT_TRUE(m_doc->OpenPath(Path("graded.kpd").string()));
    EXPECT_TRUE(SaveAs("again.kpd") == saved);
}

// The steps build on each other. A missing coarse outline gives kNotGraded; once the parent link
// is cleared, the result is kNoParent instead.
TEST_F(DraftorParentGrading, WhatStopsTheCommand) {
    // A parent without seam outline.
    parent->SetCoarseOutline(nullptr);
    EXPECT_FALSE(KParentGradingCommand::CanRun(child));
    EXPECT_FALSE(KParentGradingCommand::Run(m_doc->GetLayer(), child));
    // No parent.
    child->SetParentFrame(0, nullptr);
    EXPECT_FALSE(KParentGradingCommand::Run(m_doc->GetLayer(), child));
    EXPECT_EQ(HasParentPiece(child), 0);
    EXPECT_EQ(AttachParentGrading(child), 0);
    EXPECT_EQ(AttachParentGrading(nullptr), 0);
    // A plain frame is no piece: nothing at all.
    EXPECT_FALSE(KParentGradingCommand::Run(m_doc->GetLayer(), m_doc->GetLayer()->GetAtFrame(0)));
    const std::vector<std::string> expected = {KParentGradingCommand::kNotGraded,
                                               KParentGradingCommand::kNoParent};
    EXPECT_EQ(m_prompt.Messages(), expected);
    // None of the attempts succeeded, so nothing was put on the undo stack.
    EXPECT_FALSE(KUndoManage::CanUndo());
}

TEST_F(DraftorParentGrading, TheWaitCursorCoversTheWorkAndNoQuestionOrMessage) {
    KWaitCursorLog cursor;
    std::vector<std::string> seen;
    // Each change of the wait cursor records whether it appeared or went away, together with the
    // child's state at that moment.
    cursor.Watch([&](bool shown) { seen.push_back((shown ? "shown at " : "gone at ") + Describe(*child)); });
    DraftorView view;
    DraftorDialogCommands commands(*m_doc, view, nullptr);
    const std::string before = Describe(*child);
    m_prompt.QueueAnswer(false);
    // Answering no shows no wait cursor at all.
    commands.OnAttachParent();
    EXPECT_TRUE(cursor.Shown().empty());
    m_prompt.QueueAnswer(true);
    commands.OnAttachParent();
    const std::vector<std::string> expected = {"shown at " + before, "gone at " + Describe(*child)};
    // The cursor appears before any change and goes away after the attach is done, so it covers
    // the whole operation.
    EXPECT_EQ(seen, expected);
    EXPECT_NE(Describe(*child), before);
    // Undo still brings the child back.
    EXPECT_TRUE(KUndoManage::CanUndo());

    parent->SetCoarseOutline(nullptr);
    // Neither failing call asks the question, so the prompts come to the two earlier questions
    // plus these two messages.
    commands.OnAttachParent();
    child->SetParentFrame(0, nullptr);
    commands.OnAttachParent();
    EXPECT_EQ(m_prompt.Messages(),
              (std::vector<std::string>{KParentGradingCommand::kNotGraded, KParentGradingCommand::kNoParent}));
    // Two questions and two messages, none under the wait cursor.
    EXPECT_EQ(m_prompt.WaitCursorAtPrompts(), std::vector<bool>(4, false));
    // The count is taken after the failing calls, so they show no cursor of their own.
    EXPECT_EQ(cursor.Shown().size(), 2u);
}
