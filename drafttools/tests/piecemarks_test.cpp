// The mark-line, mark and measuring tools of a piece driven in world
// millimetres on the rectangle (400,100)-(600,220) of the tool layer.
#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/view/kviewcore.h"
#include "drafttools/piece/ktoolflagline.h"
#include "drafttools/piece/ktoolpatflag.h"
#include "drafttools/piece/ktoolpatmeasure.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/model/kflaglinedata.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterndata.h"

namespace {

// This flag passed with a click or drag acts as a held Shift key.
constexpr unsigned kShift = KViewCore::kFlagShift;

template <class Tool>
class PieceMarkTest : public PieceToolTest<Tool> {
protected:
    // The piece alone on show, as Draftor shows the piece being marked.
    PieceMarkTest() {
        // Each test works inside the rectangle piece with only that piece on show.
        this->harness.Layer().SetSelFrame(this->layer.rectangle);
        KFrame::SetViewState(kViewOnePiece);
    }
    // The view state is set through a static call, so it is put back for later tests.
    ~PieceMarkTest() override { KFrame::SetViewState(kViewDesign); }
    KPattern* Piece() { return this->layer.rectangle; }
    KPatternData& Data() { return Piece()->GetPatternData(); }
    // Points are made in the piece itself, not in the design frame.
    KPoint* At(double x, double y) { return this->Point(x, y, Piece()); }
    bool DocumentSelects(const KObject* object) {
        // A linear scan of the document's selection, comparing pointers.
        for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
            if (KDocument::GetAtSelObject(i) == object) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace

// Mark lines ------------------------------------------------------------------

class FlagLine : public PieceMarkTest<KToolFlagLine> {
protected:
    KFlagLineData* Mark(int i) { return Data().GetAtFlagLineData(i); }
};

TEST_F(FlagLine, EachWayOfPickingTakesItsLineTypeAndRepeatsAreDropped) {
    KPoint* a = At(420, 130);
    KPoint* b = At(480, 130);
    KLine* line = Line(a, b, Piece());
    // The distinct line types 3, 4 and 5 show which object each mark line takes its type from.
    line->SetLineType(3);
    KPoint* c = At(420, 190);
    KPoint* d = At(560, 190);
    d->SetLineType(5);
    KPolyline* curve = Curve({c, At(490, 160), d}, Piece());
    curve->SetLineType(4);
    // A default-constructed mark line supplies the type used when no picked object gives one.
    const int defaultType = KFlagLineData().GetDest().GetLineType();

    harness.click(450, 130);  // the whole line
    ASSERT_EQ(Data().GetFlagLineDataCount(), 1);
    // For a whole line the entry holds no object, only the line's two end points.
    EXPECT_EQ(Mark(0)->GetEntryObject(0), nullptr);
    EXPECT_EQ(Mark(0)->GetEntryStart(0), a);
    EXPECT_EQ(Mark(0)->GetEntryEnd(0), b);
    EXPECT_EQ(Mark(0)->GetDest().GetLineType(), 3);
    EXPECT_EQ(tool->GetSelection(), std::vector<KFlagLineData*>{Mark(0)});
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>{SelectionChanged});
    harness.ExpectReloadIdentical();
    // A click on an existing mark line selects it instead of adding a second one.
    harness.click(450, 130);  // the mark line now lies over it: selected only
    EXPECT_EQ(Data().GetFlagLineDataCount(), 1);

    const size_t k = curve->m_x.size() / 3;
    harness.click(curve->m_x[k], curve->m_y[k]);  // the whole curve
    ASSERT_EQ(Data().GetFlagLineDataCount(), 2);
    EXPECT_EQ(Mark(1)->GetEntryObject(0), curve);
    EXPECT_EQ(Mark(1)->GetDest().GetLineType(), 4);

    harness.click(c->x, c->y);  // a point, along the curve, to a point
    harness.move(500, 170);
    EXPECT_TRUE(harness.Paint());
    const size_t j = curve->m_x.size() * 2 / 3;
    // The click lands half a millimetre off the curve and still picks it.
    harness.click(curve->m_x[j] + 0.5, curve->m_y[j] + 0.5);
    ASSERT_EQ(tool->GetPickCount(), 3);
    EXPECT_TRUE(harness.Paint());
    harness.click(d->x, d->y);
    ASSERT_EQ(Data().GetFlagLineDataCount(), 3);
    EXPECT_EQ(Mark(2)->GetEntryObject(0), curve);
    // Type 5 comes from d, the point this mark ends on.
    EXPECT_EQ(Mark(2)->GetDest().GetLineType(), 5);
    EXPECT_EQ(tool->GetPickCount(), 0);

    harness.click(a->x, a->y);  // between two points, then the reverse
    harness.click(c->x, c->y);
    ASSERT_EQ(Data().GetFlagLineDataCount(), 4);
    // Two plain points carry no line type, so the mark gets the default.
    EXPECT_EQ(Mark(3)->GetDest().GetLineType(), defaultType);
    const int snapshots = undo.Snapshots();
    harness.click(c->x, c->y);
    // Picking the same two points in reverse order repeats mark 3, so it is dropped and no undo
    // step is recorded.
    harness.click(a->x, a->y);
    EXPECT_EQ(Data().GetFlagLineDataCount(), 4);
    EXPECT_EQ(undo.Snapshots(), snapshots);
    harness.ExpectReloadIdentical();
}

TEST_F(FlagLine, ShiftDeselectsDeleteAsksOnlyWithASelectionAndNoKeepsAll) {
    KLine* line = Line(At(420, 130), At(480, 130), Piece());
    Line(At(420, 160), At(480, 160), Piece());
    harness.click(450, 130);
    harness.click(450, 160);
    KFlagLineData* first = Mark(0);
    ASSERT_EQ(tool->GetSelection().size(), 2u);
    harness.click(450, 130);  // a plain click never deselects
    EXPECT_EQ(tool->GetSelection().size(), 2u);
    // Shift removes the mark from the tool's selection and from the document's.
    harness.click(450, 130, kShift);
    EXPECT_EQ(tool->GetSelection(), std::vector<KFlagLineData*>{Mark(1)});
    EXPECT_FALSE(DocumentSelects(first));
    harness.rclick(300, 300);
    EXPECT_TRUE(tool->GetSelection().empty());
    EXPECT_EQ(KDocument::GetSelObjectCount(), 0);

    // With nothing selected, Delete returns 1 without asking anything.
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_TRUE(prompt.Questions().empty());
    EXPECT_EQ(tool->SelectAll(), 1);
    EXPECT_EQ(tool->GetSelection().size(), 2u);
    EXPECT_EQ(KDocument::GetSelObjectCount(), 2);
    EXPECT_TRUE(harness.Paint());  // the new selection is shown
    // Restyling applies to the selected marks, here both, as the check on first shows.
    tool->SetLCut(KToolFlagLine::kCutMarkType);
    tool->SetLType(2);
    EXPECT_EQ(first->GetDest().GetCutType(), KToolFlagLine::kCutMarkType);
    EXPECT_EQ(first->GetDest().GetLineType(), 2);
    EXPECT_FALSE(harness.Paint());  // restyling asks for no repaint
    tool->Refresh(1);
    harness.WritePng("vzdraft_piece_marklines.png");

    const std::string before = harness.LayerBytes();
    prompt.QueueAnswer(false);
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_EQ(prompt.Questions().back(), "是否删除选择标记线?");
    EXPECT_EQ(harness.LayerBytes(), before);
    prompt.QueueAnswer(true);
    harness.Document().SetModifiedFlag(0);
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_EQ(Data().GetFlagLineDataCount(), 0);
    EXPECT_TRUE(tool->GetSelection().empty());
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(line->GetLineType(), -1);  // the line itself is left alone
    harness.ExpectReloadIdentical();
}

TEST_F(FlagLine, AChainOfStepsMakesOneMarkLineClosedOnItsStart) {
    constexpr unsigned kChainId = 7001;  // never registered by the program
    // The chain tool is installed under an id of its own and made the active tool.
    KToolFlagLineMuti* muti = harness.Install(
        kChainId, std::make_unique<KToolFlagLineMuti>(&harness.Document(), &harness.View()));
    Use(kChainId);
    KPoint* p0 = At(420, 130);
    KPoint* p1 = At(480, 130);
    KPoint* p2 = At(560, 190);
    KPolyline* curve = Curve({p1, At(540, 140), p2}, Piece());
    harness.click(p0->x, p0->y);
    harness.click(p1->x, p1->y);
    const size_t k = curve->m_x.size() / 4;  // clear of its points
    harness.click(curve->m_x[k], curve->m_y[k]);
    harness.click(p2->x, p2->y);
    harness.click(400, 100);  // a corner, no step from the last point
    // Each of the five clicks adds at least one pick, and six picks are held before the chain
    // closes.
    ASSERT_EQ(muti->GetPickCount(), 6);
    EXPECT_TRUE(harness.Paint());
    harness.click(p0->x, p0->y);  // closes and commits
    ASSERT_EQ(Data().GetFlagLineDataCount(), 1);
    const KFlagLineData* line = Data().GetAtFlagLineData(0);
    // Four entries: p0 to p1, p1 along the curve to p2, p2 to the corner, and the corner back to
    // p0.
    ASSERT_EQ(line->GetEntryCount(), 4);
    EXPECT_EQ(line->GetEntryObject(1), curve);
    EXPECT_EQ(line->GetEntryStart(1), p1);
    EXPECT_EQ(line->GetEntryEnd(1), p2);
    EXPECT_EQ(line->GetEntryEnd(3), p0);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(muti->GetPickCount(), 0);

    // A right press commits a chain ending on a point, cancels one ending
    // on a curve.
    harness.click(p1->x, p1->y);
    harness.click(curve->m_x[k], curve->m_y[k]);
    // A chain ending on the curve is cancelled, so the count stays at 1.
    harness.rclick(300, 300);
    EXPECT_EQ(Data().GetFlagLineDataCount(), 1);
    harness.click(p1->x, p1->y);
    harness.click(p2->x, p2->y);
    // A chain ending on a point is committed by the right press.
    harness.rclick(300, 300);
    EXPECT_EQ(Data().GetFlagLineDataCount(), 2);
    harness.ExpectReloadIdentical();
}

// Marks -------------------------------------------------------------------------

class PATFlag : public PieceMarkTest<KToolPATFlag> {};

TEST_F(PATFlag, AnOutlinePointMakesANotchAnInnerPointAMarkOfTheSettingsTypes) {
    // A point on the outline that is not a corner gets an outer mark, with type 3 here.
    KPoint* edge = At(500, 100);  // on the top edge, not a corner
    KPoint* inner = At(450, 160);
    harness.click(edge->x, edge->y);
    ASSERT_EQ(Data().GetOuterFlagDataCount(), 1);
    KOuterFlag* notch = Data().GetAtOuterFlagData(0);
    EXPECT_EQ(notch->GetPoint(), edge);
    EXPECT_EQ(notch->GetFlagType(), 3);
    EXPECT_EQ(tool->GetSelection(), std::vector<KFlagData*>{notch});
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
    harness.click(inner->x, inner->y);
    ASSERT_EQ(Data().GetInnerFlagDataCount(), 1);
    // A point inside the piece gets an inner mark, with type 0 here.
    EXPECT_EQ(Data().GetAtInnerFlagData(0)->GetFlagType(), 0);
    EXPECT_EQ(tool->GetSelection().size(), 1u);  // the new mark alone
    EXPECT_EQ(KDocument::GetSelObjectCount(), 1);
    harness.WritePng("vzdraft_piece_marks.png");

    KGlobalData::SetSystemSetting(nullptr);  // no setting: type 0
    // The point (600,160) is on the right edge. With no system setting, its notch falls back to
    // type 0.
    harness.click(At(600, 160)->x, 160);
    ASSERT_EQ(Data().GetOuterFlagDataCount(), 2);
    EXPECT_EQ(Data().GetAtOuterFlagData(1)->GetFlagType(), 0);
}

TEST_F(PATFlag, BoxesSelectShiftBoxesDeselectAndEditsKeepToOneKind) {
    harness.click(At(500, 100)->x, 100);
    harness.click(At(450, 160)->x, 160);
    harness.click(At(550, 160)->x, 160);
    // The right click clears the selection, so the box below starts from nothing.
    harness.rclick(300, 300);
    ASSERT_TRUE(tool->GetSelection().empty());

    harness.Driver().press(380, 80);
    harness.move(620, 240);
    EXPECT_TRUE(tool->IsBoxOpen());
    EXPECT_TRUE(harness.Paint());
    // The box (380,80)-(620,240) encloses the whole rectangle and selects all three marks.
    harness.Driver().release(620, 240);
    EXPECT_FALSE(tool->IsBoxOpen());
    ASSERT_EQ(tool->GetSelection().size(), 3u);
    harness.Driver().press(430, 140, kShift);
    harness.move(470, 180, kShift);
    // The Shift box (430,140)-(470,180) holds only the inner mark at (450,160), so that mark is
    // deselected.
    harness.Driver().release(470, 180, kShift);
    EXPECT_EQ(tool->GetSelection().size(), 2u);
    EXPECT_FALSE(DocumentSelects(Data().GetAtInnerFlagData(0)));

    // A double click on a selected inner mark edits the selected inner
    // marks only.
    harness.click(450, 160, kShift);
    std::vector<KFlagData*> edited;
    harness.Ui().QueueDialog([&edited](KScriptedUiService::DialogRequest& request) {
        edited = request.marks;
        EXPECT_EQ(request.inner, 1);
        for (KFlagData* mark : request.marks) {
            mark->SetFlagType(3);
        }
        return 1;
    });
    harness.Document().SetModifiedFlag(0);
    // The dialog receives only the two inner marks, and the notch keeps its type.
    harness.dblclick(450, 160);
    ASSERT_EQ(edited.size(), 2u);
    for (KFlagData* mark : edited) {
        EXPECT_EQ(mark->GetObjectID(), KInnerFlag::kObjectID);
    }
    EXPECT_EQ(Data().GetAtOuterFlagData(0)->GetFlagType(), 3);  // unchanged default
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();

    // Select all by the kind of the first selected object.
    KDocument::RemoveAllSelObject();
    KDocument::AddSelObject(Data().GetAtOuterFlagData(0));
    // With an outer mark selected first, Select all picks outer marks only, and there is just one.
    tool->SelectAll();
    EXPECT_EQ(tool->GetSelection(), std::vector<KFlagData*>{Data().GetAtOuterFlagData(0)});
    KDocument::RemoveAllSelObject();
    // With nothing selected, every mark is selected.
    tool->SelectAll();
    EXPECT_EQ(tool->GetSelection().size(), 3u);
}

TEST_F(PATFlag, DoubleClickOnALineTurnsTheNotchesAndDeleteNeedsAYes) {
    KPoint* head = At(420, 120);
    KPoint* tail = At(420, 200);
    Line(head, tail, Piece());
    harness.click(At(500, 100)->x, 100);
    // Double-clicking the line gives the selected notch head and tail as its references.
    harness.dblclick(420, 160);
    KOuterFlag* notch = Data().GetAtOuterFlagData(0);
    EXPECT_EQ(notch->GetFirstRef(), head);
    EXPECT_EQ(notch->GetSecondRef(), tail);
    EXPECT_EQ(undo.Snapshots(), 1);  // the mark's own step only
    harness.ExpectReloadIdentical();

    const std::string before = harness.LayerBytes();
    // Refusing leaves the layer unchanged, byte for byte.
    prompt.QueueAnswer(false);
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_EQ(prompt.Questions().back(), "是否删除选择标记?");
    EXPECT_EQ(harness.LayerBytes(), before);
    prompt.QueueAnswer(true);
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_EQ(Data().GetOuterFlagDataCount(), 0);
    EXPECT_EQ(KDocument::GetSelObjectCount(), 0);
    harness.ExpectReloadIdentical();
}

// Measuring ---------------------------------------------------------------------

class PATMeasure : public PieceMarkTest<KToolPATMeasure> {};

TEST_F(PATMeasure, AStraightAndACurveItemGoToTheViewerAndShiftWaits) {
    KPoint* a = At(420, 130);
    KPoint* b = At(480, 130);
    KPoint* c = At(560, 190);
    KPolyline* curve = Curve({b, At(540, 140), c}, Piece());
    const std::string before = harness.LayerBytes();
    harness.click(a->x, a->y);
    // A Shift press while a point is pending is ignored; the tool stays in item mode.
    tool->OnKeyDown(KToolPATMeasure::kKeyShift, 1, 0);  // pending: ignored
    EXPECT_TRUE(tool->IsItemMode());
    harness.click(b->x, b->y);
    tool->OnKeyDown(KToolPATMeasure::kKeyShift, 1, 0);  // items held: ignored
    EXPECT_TRUE(tool->IsItemMode());
    harness.click(b->x, b->y);
    const size_t k = curve->m_x.size() / 4;  // clear of its points
    harness.click(curve->m_x[k], curve->m_y[k]);
    // Point a is not on the curve, so the pick is refused and the count stays at 3.
    harness.click(a->x, a->y);  // not on the curve
    EXPECT_EQ(tool->GetPickCount(), 3);
    harness.click(c->x, c->y);
    // Two items are held: the straight a to b, and b along the curve to c.
    ASSERT_EQ(tool->GetItems().size(), 2u);
    EXPECT_TRUE(harness.Paint());
    std::vector<KMeasureItem> shown;
    harness.Ui().QueueView([&shown](int, KFrame*, const std::vector<KMeasureItem>& items) {
        shown = items;
        return 1;
    });
    // The right click hands the items to the viewer in mode 1, then clears them without touching
    // the layer.
    harness.rclick(300, 300);
    ASSERT_EQ(harness.Ui().ViewRequests().size(), 1u);
    EXPECT_EQ(harness.Ui().ViewRequests()[0].mode, 1);
    EXPECT_EQ(harness.Ui().ViewRequests()[0].piece, Piece());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].First, a);
    EXPECT_EQ(shown[0].Second, b);
    EXPECT_EQ(shown[0].Curve, nullptr);
    EXPECT_EQ(shown[1].Curve, curve);
    EXPECT_EQ(shown[1].Pattern, Piece());
    EXPECT_EQ(shown[1].Sign, 1);
    EXPECT_TRUE(shown[1].Text.empty());
    EXPECT_TRUE(tool->GetItems().empty());
    EXPECT_EQ(harness.LayerBytes(), before);
    EXPECT_EQ(undo.Snapshots(), 0);
}

TEST_F(PATMeasure, TheViewerLeavesTheGradedPiecesAndLockAsTheyWere) {
    KMarkData& marks = Piece()->GetMarkData();
    marks.AddMarkEnding(std::make_unique<KMarkEnding>());
    // There are two endings, with the lock on, before the viewer runs.
    marks.AddMarkEnding(std::make_unique<KMarkEnding>());
    marks.SetLocked(1);
    const KMarkEnding* kept = marks.GetAtMarkEnding(0);
    harness.Ui().QueueView([&marks](int, KFrame*, const std::vector<KMeasureItem>&) {
        marks.RemoveAllEnding();  // the viewer regrades
        for (int i = 0; i < 5; ++i) {
            marks.AddMarkEnding(std::make_unique<KMarkEnding>());
        }
        marks.SetCurrMark(3);
        return 1;
    });
    // A double click opens the viewer in mode 2.
    harness.dblclick(300, 300);
    ASSERT_EQ(harness.Ui().ViewRequests().size(), 1u);
    EXPECT_EQ(harness.Ui().ViewRequests()[0].mode, 2);
    // After the viewer regrades, copies of the two original endings are put back and the lock is
    // kept, whatever the viewer did.
    EXPECT_EQ(marks.GetMarkEndingCount(), 2);
    EXPECT_NE(marks.GetAtMarkEnding(0), kept);  // copies put back
    EXPECT_EQ(marks.GetLocked(), 1);
    EXPECT_EQ(marks.GetCurrMark(), -1);
}

TEST_F(PATMeasure, SeamModeTakesTheShorterWayAcrossTheOutlineStart) {
    const KPolygon* coarse = Piece()->GetCoarseOutline();
    ASSERT_NE(coarse, nullptr);
    // Control switches the tool from items to seam measuring.
    tool->OnKeyDown(KToolPATMeasure::kKeyControl, 1, 0);
    ASSERT_FALSE(tool->IsItemMode());
    // Either side of the first corner of the seam outline: 30 mm along the
    // edge after it, 20 mm along the edge before it.
    const size_t last = coarse->m_x.size() - 1;
    // Gives the point d millimetres from the first outline point toward the point at index to.
    auto along = [&](size_t to, double d) {
        const double dx = coarse->m_x[to] - coarse->m_x[0];
        const double dy = coarse->m_y[to] - coarse->m_y[0];
        const double n = std::hypot(dx, dy);
        return KPoint(coarse->m_x[0] + dx / n * d, coarse->m_y[0] + dy / n * d);
    };
    const KPoint first = along(1, 30);
    const KPoint second = along(last, 20);
    harness.click(first.x, first.y);
    // A second click half a millimetre from the first is too close, so the pick is cancelled
    // without a message.
    harness.click(first.x + 0.5, first.y + 0.5);  // too close: cancelled
    EXPECT_EQ(tool->GetPickCount(), 0);
    EXPECT_TRUE(prompt.Messages().empty());
    harness.click(first.x, first.y);
    harness.move(second.x, second.y);
    EXPECT_TRUE(harness.Paint());
    harness.click(second.x, second.y);
    EXPECT_EQ(tool->GetPickCount(), 0);
    // The shorter way runs 30 + 20 = 50 mm across the outline's start, not around the rest of the
    // piece.
    const double length = ShorterOutlinePart(*coarse, first, second).GetLength();
    EXPECT_NEAR(length, 50, 1e-6);
    ASSERT_EQ(prompt.Messages().size(), 1u);
    EXPECT_EQ(prompt.Messages()[0], "测量毛缝:50 毫米");
    EXPECT_EQ(prompt.Captions()[0], "放缝测量");

    std::ostringstream places;
    places.imbue(std::locale::classic());
    // Seventeen significant digits let the script read back the very same doubles.
    places.precision(17);
    places << "'" << first.x << ',' << first.y << "' '" << second.x << ',' << second.y << "' "
           << length;
    const std::string verdict = RunScript(__FILE__, "boundary_check.py",
                                          "'" + Coordinates(*coarse) + "' " + places.str());
    if (verdict.empty()) {
        GTEST_SKIP() << "python3 cannot run here";
    }
    EXPECT_EQ(verdict, "ok\n");
}
