// The grid, shrinkage, facing-line and symbol tools driven in world
// millimetres on the rectangle (400,100)-(600,220) of the tool layer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/draw/shape/kishape.h"
#include "core/draw/shape/kshape_line.h"
#include "core/draw/shape/kshapetable.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/view/kviewcore.h"
#include "drafttools/dialogs/kpieceoptionpresenters.h"
#include "drafttools/piece/kannotationselection.h"
#include "drafttools/piece/ktoolnet.h"
#include "drafttools/piece/ktoolpatshrink.h"
#include "drafttools/piece/ktoolpatzhikou.h"
#include "drafttools/piece/ktoolsymbol.h"
#include "drafttools/tests/piece_tool_test.h"
#include "frame/document/kdocument.h"
#include "pattern/model/knetdata.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterndata.h"
#include "pattern/model/kshrinkdata.h"
#include "pattern/model/ksymboldata.h"
#include "pattern/model/kzhikoulinedata.h"

namespace {

// Modifier flag passed to harness clicks; the tests use it to toggle a hit annotation out of the
// selection instead of starting a new one.
constexpr unsigned kShift = KViewCore::kFlagShift;
using Request = KScriptedUiService::DialogRequest;

// Fixture shared by the four annotation tools. It makes the tool layer's rectangle the selected
// frame and shows one piece, so every press lands in that piece's frame and every annotation is
// stored in its pattern data.
template <class Tool>
class AnnotationTest : public PieceToolTest<Tool> {
protected:
    // The rectangle is made the selected frame before the view changes. The view state is static,
    // so the destructor puts back the design view; otherwise the next test would start in
    // one-piece view.
    AnnotationTest() {
        this->harness.Layer().SetSelFrame(this->layer.rectangle);
        KFrame::SetViewState(kViewOnePiece);
    }
    ~AnnotationTest() override { KFrame::SetViewState(kViewDesign); }
    KPattern* Piece() { return this->layer.rectangle; }
    KPatternData& Data() { return Piece()->GetPatternData(); }
    // Creates a ruled point inside the piece frame rather than the design frame, so the tools can
    // pick it as one of the piece's own points.
    KPoint* At(double x, double y) { return this->Point(x, y, Piece()); }
    // The next dialog answers OK after the script, or Cancel.
    void Answer(std::function<void(Request&)> script) {
        // Each handler serves the next dialog the tool opens, so it must be queued before the
        // presses that open it. Returning 1 acts as OK after the script has edited the request;
        // returning 0 in Cancel acts as Cancel with no edits.
        this->harness.Ui().QueueDialog([script](Request& request) {
            script(request);
            return 1;
        });
    }
    void Cancel() {
        this->harness.Ui().QueueDialog([](Request&) { return 0; });
    }
    // The question asked, answered No then Yes: No keeps the layer.
    void ExpectDeleteAsksAndNoKeeps(const std::string& question) {
        // The layer bytes taken before a declined delete must match afterwards, which shows that
        // No changes nothing. The modified flag is cleared before the accepted delete, so the
        // IsModified check proves that the Yes delete itself marked the document.
        const std::string before = this->harness.LayerBytes();
        this->prompt.QueueAnswer(false);
        EXPECT_EQ(this->tool->Delete(), 1);
        ASSERT_FALSE(this->prompt.Questions().empty());
        EXPECT_EQ(this->prompt.Questions().back(), question);
        EXPECT_EQ(this->harness.LayerBytes(), before);
        this->prompt.QueueAnswer(true);
        this->harness.Document().SetModifiedFlag(0);
        EXPECT_EQ(this->tool->Delete(), 1);
        EXPECT_TRUE(this->tool->GetSelection().empty());
        EXPECT_EQ(KDocument::GetSelObjectCount(), 0);
        EXPECT_TRUE(this->harness.Document().IsModified());
        this->harness.ExpectReloadIdentical();
    }
    // A point of the annotation's own drawing.
    template <class Shape>
    static KPoint OnDrawing(const Shape& shape, size_t i = 0) {
        // Reads the i-th vertex of an annotation's computed drawing, so that a press can be aimed
        // at the annotation rather than at the piece.
        return KPoint(shape.m_x[i], shape.m_y[i]);
    }
};

}  // namespace

// Grids ---------------------------------------------------------------------------

class Net : public AnnotationTest<KToolNet> {};

// The first press picks the ruled line at y = 130 and the second chooses the side. The dialog
// offers a spacing of 10 and a count of 0; the script sets the count to 3. Committing selects the
// new grid, adds one undo snapshot and sends only SelectionChanged.
TEST_F(Net, TheSecondPressChoosesTheSideAndANewGridStartsAtTenAndZero) {
    Line(At(420, 130), At(580, 130), Piece());
    Answer([](Request& request) {
        EXPECT_DOUBLE_EQ(request.grid->GetSpace(), 10);
        EXPECT_EQ(request.grid->GetCount(), 0);
        request.grid->SetCount(3);
    });
    harness.click(500, 130);
    harness.move(500, 170);
    // A move between the two presses must draw the rubber-band preview.
    EXPECT_TRUE(harness.Paint());
    harness.click(500, 170);
    ASSERT_EQ(Data().GetNetDataCount(), 1);
    KNetData* below = Data().GetAtNetData(0);
    EXPECT_EQ(below->GetCount(), 3);
    EXPECT_EQ(tool->GetSelection(), std::vector<KNetData*>{below});
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>{SelectionChanged});
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_grid.png");

    // An empty script accepts the defaults. Pressing at y = 110, above the line, must give the
    // opposite nonzero side from the grid at y = 170.
    Answer([](Request&) {});
    harness.click(500, 130);
    harness.click(500, 110);
    ASSERT_EQ(Data().GetNetDataCount(), 2);
    EXPECT_EQ(Data().GetAtNetData(1)->GetSide(), -below->GetSide());
    EXPECT_NE(below->GetSide(), 0);

    // A cancelled dialog adds no grid, clears the picks and takes no snapshot, so the count stays
    // at the two earlier commits.
    Cancel();
    harness.click(500, 130);
    harness.click(500, 170);
    EXPECT_EQ(Data().GetNetDataCount(), 2);
    EXPECT_EQ(tool->GetPickCount(), 0);
    EXPECT_EQ(undo.Snapshots(), 2);
}

// Two grids are placed with a count of 2, one on each side of the same line. Each is then given a
// different per-line spacing list, so the test can show that the edit leaves those lists alone.
TEST_F(Net, AnEditGoesToEverySelectedGridKeepingTheirSizesAndDeleteNeedsAYes) {
    Line(At(420, 130), At(580, 130), Piece());
    for (double side : {170.0, 110.0}) {
        Answer([](Request& request) { request.grid->SetCount(2); });
        harness.click(500, 130);
        harness.click(500, side);
    }
    KNetData* first = Data().GetAtNetData(0);
    KNetData* second = Data().GetAtNetData(1);
    first->GetSpaceA() = {7, 8};
    second->GetSpaceA() = {9};
    // Selecting all grids also puts both into the document selection, which counts 2.
    EXPECT_EQ(tool->SelectAll(), 1);
    EXPECT_EQ(KDocument::GetSelObjectCount(), 2);
    Answer([](Request& request) {
        request.grid->SetSpace(15);
        request.grid->SetCount(4);
        request.grid->GetSpaceA() = {1};
    });
    // The snapshot count is saved before the edit because the test expects the dialog edit to add
    // no undo snapshot.
    const int snapshots = undo.Snapshots();
    // The middle of its first grid line (the base comes first).
    auto gridLine = [first] {
        const KPoint a = OnDrawing(first->GetDest(), 2);
        const KPoint b = OnDrawing(first->GetDest(), 3);
        return KPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
    };
    // Guards the reads of vertices 2 and 3 made by gridLine.
    ASSERT_GT(first->GetDest().m_x.size(), 3u);
    const KPoint on = gridLine();
    harness.dblclick(on.x, on.y);
    for (KNetData* grid : {first, second}) {
        EXPECT_DOUBLE_EQ(grid->GetSpace(), 15);
        EXPECT_EQ(grid->GetCount(), 4);
    }
    EXPECT_EQ(second->GetSpaceA(), std::vector<double>{9});
    EXPECT_EQ(undo.Snapshots(), snapshots);
    harness.ExpectReloadIdentical();

    const KPoint moved = gridLine();
    harness.click(moved.x, moved.y, kShift);  // Shift deselects
    // Only the second grid is left selected, so the delete below removes one grid and leaves one.
    EXPECT_EQ(tool->GetSelection(), std::vector<KNetData*>{second});
    ExpectDeleteAsksAndNoKeeps("是否删除选择网格?");
    EXPECT_EQ(Data().GetNetDataCount(), 1);
}

// Shrinkage marks -----------------------------------------------------------------

class Shrink : public AnnotationTest<KToolPATShrink> {};

// The three presses are base start, base end, then side. The dialog shows rates in percent, both
// 1.0 by default. They are stored divided by 100, so a horizontal rate of 1 becomes 0.01 along and
// a vertical rate of 2 becomes 0.02 across.
TEST_F(Shrink, ThreePressesAndPercentRatesMakeAMark) {
    KPoint* a = At(420, 130);
    KPoint* b = At(580, 130);
    Answer([](Request& request) {
        EXPECT_DOUBLE_EQ(*request.horizontal, 1.0);
        EXPECT_DOUBLE_EQ(*request.vertical, 1.0);
        *request.vertical = 2;
    });
    harness.click(a->x, a->y);
    harness.click(b->x, b->y);
    harness.move(500, 170);
    EXPECT_TRUE(harness.Paint());
    harness.click(500, 170);
    ASSERT_EQ(Data().GetShrinkDataCount(), 1);
    KShrinkData* mark = Data().GetAtShrinkData(0);
    EXPECT_DOUBLE_EQ(mark->GetAlong(), 0.01);
    EXPECT_DOUBLE_EQ(mark->GetAcross(), 0.02);
    EXPECT_EQ(mark->GetFirstPoint(), a);
    // The stored side must be the value KMath::Direct gives for the side press (500,170) against
    // the base (420,130)-(580,130).
    EXPECT_EQ(mark->GetSide(), KMath::Direct(420, 130, 580, 130, 500, 170));
    EXPECT_EQ(tool->GetPickCount(), 0);
    EXPECT_EQ(tool->GetSelection(), std::vector<KShrinkData*>{mark});
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_shrink.png");

    // With the base reversed and the dialog cancelled, no mark is added and the undo count stays
    // at 1.
    Cancel();
    harness.click(b->x, b->y);
    harness.click(a->x, a->y);
    harness.click(500, 110);
    EXPECT_EQ(Data().GetShrinkDataCount(), 1);
    EXPECT_EQ(undo.Snapshots(), 1);
}

// Two marks share start point a and end at b and c, each with its side pressed at (500,160).
TEST_F(Shrink, ADoubleClickEditsOneMarkAndAPressOnItsPointStartsAnother) {
    KPoint* a = At(420, 130);
    KPoint* b = At(580, 130);
    KPoint* c = At(420, 190);
    for (KPoint* end : {b, c}) {
        Answer([](Request&) {});
        harness.click(a->x, a->y);
        harness.click(end->x, end->y);
        harness.click(500, 160);
    }
    ASSERT_EQ(Data().GetShrinkDataCount(), 2);
    KShrinkData* first = Data().GetAtShrinkData(0);
    KShrinkData* second = Data().GetAtShrinkData(1);
    // Unlike grids, selected shrinkage marks are not counted in the document selection.
    EXPECT_EQ(tool->SelectAll(), 1);
    EXPECT_EQ(tool->GetSelection().size(), 2u);
    EXPECT_EQ(KDocument::GetSelObjectCount(), 0);
    Answer([](Request& request) {
        EXPECT_DOUBLE_EQ(*request.horizontal, 1.0);
        *request.horizontal = 5;
    });
    // Although both marks are selected, the double-click edits only the mark that was hit: its
    // along rate becomes 5 / 100 = 0.05 while the other keeps 0.01.
    harness.dblclick(500, 130);  // on the first mark's base
    EXPECT_DOUBLE_EQ(first->GetAlong(), 0.05);
    EXPECT_DOUBLE_EQ(second->GetAlong(), 0.01);

    // A right-click outside the piece, at (300,300), clears the selection.
    harness.rclick(300, 300);
    EXPECT_TRUE(tool->GetSelection().empty());
    harness.click(a->x, a->y);  // a point on both marks
    // A press on a point that both marks use does two things: it selects the marks and it starts a
    // new mark, leaving two picks.
    EXPECT_EQ(tool->GetPickCount(), 2);
    EXPECT_FALSE(tool->GetSelection().empty());
    harness.rclick(300, 300);
    EXPECT_EQ(tool->GetPickCount(), 0);
    ExpectDeleteAsksAndNoKeeps("是否删除选择缩水?");
}

// Facing lines --------------------------------------------------------------------

class Zhikou : public AnnotationTest<KToolPATZhikou> {};

// The presenter is driven as the dialog would be. A new facing line shows a width of 10 and "是"
// for both trims. Choosing index 1, "否", for the head stores a cut start of 0, while the untouched
// tail stores a cut end of 1.
TEST_F(Zhikou, ANewFacingLineShowsTenAndYesAndNoStoresZero) {
    KPoint* inner = At(450, 160);
    KPoint* edge = At(500, 100);
    Answer([](Request& request) {
        KZhiKouPresenter presenter;
        presenter.m_pLine = request.line;
        presenter.OnInitDialog();
        EXPECT_DOUBLE_EQ(presenter.m_dWidth, 10);
        EXPECT_EQ(KZhiKouPresenter::kTrimEntries[static_cast<size_t>(presenter.m_nHead)],
                  std::string("是"));
        EXPECT_EQ(KZhiKouPresenter::kTrimEntries[static_cast<size_t>(presenter.m_nTail)],
                  std::string("是"));
        presenter.m_nHead = 1;  // "否"
        presenter.OnOK();
    });
    harness.click(400, 220);  // a corner
    harness.move(550, 100);
    EXPECT_TRUE(harness.Paint());
    // A point off the outline is ignored, so the pick count stays where the corner press left it.
    harness.click(inner->x, inner->y);  // not on the outline: ignored
    EXPECT_EQ(tool->GetPickCount(), 2);
    harness.click(edge->x, edge->y);
    ASSERT_EQ(Data().GetZhiKouLineDataCount(), 1);
    KZhiKouLineData* line = Data().GetAtZhiKouLineData(0);
    EXPECT_EQ(line->GetCutStart(), 0);
    EXPECT_EQ(line->GetCutEnd(), 1);
    EXPECT_EQ(line->GetEndPoint(), edge);
    // The facing line is bound to the piece's clean outline, and its end is the picked edge point.
    EXPECT_EQ(line->GetOutline(), Piece()->GetCleanOutline());
    EXPECT_EQ(tool->GetPickCount(), 0);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_facing.png");

    // A second facing line runs along the right edge, from corner (600,100) to corner (600,220).
    Answer([](Request&) {});
    harness.click(600, 100);
    harness.click(600, 220);
    ASSERT_EQ(Data().GetZhiKouLineDataCount(), 2);
    EXPECT_EQ(tool->SelectAll(), 1);
    // A double-click on the middle of the first line's drawing applies the width and cut-end edit
    // to every selected facing line; the loop checks both lines.
    Answer([](Request& request) {
        request.line->SetWidth(25);
        request.line->SetCutEnd(0);
    });
    ASSERT_GT(line->GetDest().m_x.size(), 1u);
    const KPoint on = OnDrawing(line->GetDest(), line->GetDest().m_x.size() / 2);
    harness.dblclick(on.x, on.y);
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(Data().GetAtZhiKouLineData(i)->GetWidth(), 25) << i;
        EXPECT_EQ(Data().GetAtZhiKouLineData(i)->GetCutEnd(), 0) << i;
    }
    harness.ExpectReloadIdentical();
    ExpectDeleteAsksAndNoKeeps("是否删除选择止口线?");
    EXPECT_EQ(Data().GetZhiKouLineDataCount(), 0);
}

// Symbols -------------------------------------------------------------------------

class Symbol : public AnnotationTest<KToolSymbol> {
protected:
    // Each test shape is 6 x 2 with a single line through its centre. The table size of 12 is what
    // a new symbol takes as its size.
    Symbol() {
        for (const char* name : {"扣", "钮"}) {
            auto shape = std::make_unique<KIShape>();
            shape->SetName(name);  // a line through its centre
            shape->SetSize(6, 2);
            shape->SetCenter(3, 1);
            auto line = std::make_unique<KShape_line>();
            line->GetCorners() = KShapeCorners{0, 1, 6, 1};
            shape->AddEntity(std::move(line));
            shapes.AddShape(std::move(shape));
        }
        shapes.SetShapeSize(12);
        KGlobalData::SetShapeTable(&shapes);
    }
    // The table is a member and is destroyed after this body runs, so the global pointer is
    // cleared here to keep it from outliving the table.
    ~Symbol() override { KGlobalData::SetShapeTable(nullptr); }
    KShapeTable shapes;
};

// A press on a point places the table's current shape, here the first one, anchored to that point.
// It takes the table's size and one undo snapshot.
TEST_F(Symbol, TheSameShapeOnAPointOnceAnotherShapeBesideIt) {
    KPoint* p = At(450, 160);
    harness.click(p->x, p->y);
    ASSERT_EQ(Data().GetSymbolDataCount(), 1);
    KSymbolData* button = Data().GetAtSymbolData(0);
    EXPECT_EQ(button->GetShapeName(), "扣");
    EXPECT_EQ(button->GetAnchor(), p);
    EXPECT_DOUBLE_EQ(button->GetSize(), 12);
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(harness.Document().IsModified());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_piece_symbol.png");

    harness.rclick(300, 300);
    harness.click(p->x + 40, p->y);  // beside the symbol: nothing there
    KPoint* q = At(530, 160);
    harness.click(q->x, q->y);  // another point: a second symbol
    ASSERT_EQ(Data().GetSymbolDataCount(), 2);
    EXPECT_EQ(undo.Snapshots(), 2);

    // The symbol's own point: the symbol is hit first and selected.
    harness.click(p->x, p->y);
    EXPECT_EQ(Data().GetSymbolDataCount(), 2);
    // Current shape index 1 is "钮". The Shift press on the same spot toggles the new symbol out of
    // the selection, so there are three symbols and the third is unselected.
    shapes.SetCurSel(1);
    auto* lone = At(560, 200);
    harness.click(lone->x, lone->y);
    harness.click(lone->x, lone->y, kShift);  // the same shape: toggled off
    ASSERT_EQ(Data().GetSymbolDataCount(), 3);
    EXPECT_EQ(Data().GetAtSymbolData(2)->GetShapeName(), "钮");
    EXPECT_EQ(FindPtrIndex(tool->GetSelection(), Data().GetAtSymbolData(2)), -1);
    shapes.Empty();
    // At creates a point at (580,200), but with the table emptied there is no current shape, so no
    // symbol is placed.
    harness.click(At(580, 200)->x, 200);  // no current shape: nothing
    EXPECT_EQ(Data().GetSymbolDataCount(), 3);
}

TEST_F(Symbol, EditsGoToAllSelectedAnAngleFreesTheDirectionALineAlignsThem) {
    KPoint* head = At(420, 120);
    KPoint* tail = At(420, 200);
    Line(head, tail, Piece());
    harness.click(At(480, 160)->x, 160);
    harness.click(At(540, 160)->x, 160);
    EXPECT_EQ(tool->SelectAll(), 1);
    ASSERT_EQ(tool->GetSelection().size(), 2u);
    // A double-click on a ruled line gives every selected symbol that line's head and tail as its
    // direction points.
    harness.dblclick(420, 160);  // the line: both take its direction
    for (KSymbolData* symbol : tool->GetSelection()) {
        EXPECT_EQ(symbol->GetDirectionPoint(0), head);
        EXPECT_EQ(symbol->GetDirectionPoint(1), tail);
    }
    harness.ExpectReloadIdentical();

    // With several symbols selected the dialog is flagged as a multiple edit. Its size and
    // rotation go to all of them, and setting an angle clears the direction points.
    Answer([](Request& request) {
        EXPECT_TRUE(request.several);
        request.symbol->SetSize(20);
        request.symbol->SetRotation(0.5);
    });
    const KPoint on = OnDrawing(Data().GetAtSymbolData(0)->GetDest());
    harness.dblclick(on.x, on.y);
    for (KSymbolData* symbol : tool->GetSelection()) {
        EXPECT_DOUBLE_EQ(symbol->GetSize(), 20);
        EXPECT_DOUBLE_EQ(symbol->GetRotation(), 0.5);
        EXPECT_EQ(symbol->GetDirectionPoint(0), nullptr);
    }
    // Only the two placements count as snapshots; the test expects neither the line alignment nor
    // the dialog edit to add one.
    EXPECT_EQ(undo.Snapshots(), 2);
    harness.ExpectReloadIdentical();
    ExpectDeleteAsksAndNoKeeps("是否删除选择符号?");
    EXPECT_EQ(Data().GetSymbolDataCount(), 0);
}
