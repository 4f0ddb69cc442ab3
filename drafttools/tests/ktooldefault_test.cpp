// The default tool driven by mouse events in world millimetres on the
// shared tool layer.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/rules/ksourcebeginpoint.h"
#include "core/testing/installed_factory.h"
#include "drafttools/base/ktoolfactory.h"
#include "drafttools/select/ktooldefault.h"
#include "frame/document/kdocument.h"
#include "frame/testing/kcopyingundomanage.h"
#include "frame/testing/ktoolharness.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/knetdata.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterndata.h"
#include "pattern/model/kshrinkdata.h"
#include "pattern/model/ksymboldata.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/krecordingprompt.h"
#include "rules/label/kmeasuredatasource.h"

namespace {

using Commands = std::vector<KCommandEnum>;

class DefaultTool : public testing::Test {
protected:
    DefaultTool() : layer(KToolLayer::Build(h.Layer())) {
        h.ScrollToOrigin();
        tool = h.Install(5018, std::make_unique<KToolDefault>(&h.Document(), &h.View()));
    }
    ~DefaultTool() override { KFrame::SetViewSelectMode(0); }

    static std::vector<KObject*> Selection() {
        std::vector<KObject*> selected;
        for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
            selected.push_back(KDocument::GetAtSelObject(i));
        }
        return selected;
    }
    static bool Selected(const KObject* object) {
        const auto selected = Selection();
        return std::find(selected.begin(), selected.end(), object) != selected.end();
    }
    // The piece current in piece mode.
    void PieceMode(KPattern* piece) {
        KFrame::SetViewSelectMode(1);
        h.Layer().SetSelFrame(piece);
    }
    // An inner mark at a hidden point of the rectangle (so the mark, not the
    // point, is hit there).
    KInnerFlag* AddMark(double x, double y) {
        auto* point = new KPoint(x, y);
        point->SetVisible(0);
        layer.rectangle->AddPoint(point);
        auto mark = std::make_unique<KInnerFlag>(point);
        mark->InitFlagType(0);
        KInnerFlag* kept = mark.get();
        layer.rectangle->GetPatternData().AddInnerFlagData(std::move(mark));
        kept->Create();
        return kept;
    }

    InstalledFactory factory;
    KToolHarness h;
    KCopyingUndoManage undo;
    KRecordingPrompt prompt;
    KToolLayer layer;
    KToolDefault* tool = nullptr;
};

}  // namespace

TEST_F(DefaultTool, IsTheSelectFoldersTool) {
    ASSERT_NE(KToolFactories::Find("KToolDefault"), nullptr);
    auto made = KToolFactories::Find("KToolDefault")(&h.Document(), &h.View());
    EXPECT_EQ(made->IsIdeal(), 1);
}

TEST_F(DefaultTool, PointsWithoutADraggableRuleAreOnlySelected) {
    KPoint* loose = h.AddPoint(150, 200);
    h.click(150, 200);
    EXPECT_EQ(Selection(), std::vector<KObject*>{loose});
    EXPECT_TRUE(tool->GetTrack().IsEmpty());
    EXPECT_FALSE(tool->IsDragging());
    EXPECT_EQ(h.Commands().Commands(), Commands{SelectionChanged});
    // Ctrl toggles it off again, Shift adds another.
    h.click(150, 200, KToolDefault::kControl);
    EXPECT_TRUE(Selection().empty());
    h.click(150, 200, KToolDefault::kShift);
    h.Driver().press(300, 260, KToolDefault::kShift);  // C: toggled in, no drag with Shift
    EXPECT_FALSE(tool->IsDragging());
    h.Driver().release(300, 260, KToolDefault::kShift);
    EXPECT_EQ(Selection(), (std::vector<KObject*>{loose, layer.c}));
    // The right button clears, and with nothing selected does nothing.
    h.Commands().Clear();
    h.rclick(500, 500);
    EXPECT_TRUE(Selection().empty());
    h.rclick(500, 500);
    EXPECT_EQ(h.Commands().Commands(), Commands{SelectionChanged});
    EXPECT_EQ(tool->IsIdeal(), 1);
}

TEST_F(DefaultTool, BoxSelectsPointsLinesAndCurvesReplacingOrToggling) {
    h.click(300, 260);  // C selected first
    h.click(50, 20);    // empty space: the box starts
    ASSERT_EQ(tool->GetTrack().Count(), 2);
    EXPECT_EQ(tool->IsIdeal(), 0);
    h.move(320, 120);
    h.WritePng("default_tool_rubber_box.png");
    h.click(320, 120);
    EXPECT_TRUE(tool->GetTrack().IsEmpty());
    for (const KObject* inside : {static_cast<KObject*>(layer.a), static_cast<KObject*>(layer.b),
                                  static_cast<KObject*>(layer.m), static_cast<KObject*>(layer.ab),
                                  static_cast<KObject*>(layer.curve)}) {
        EXPECT_TRUE(Selected(inside));
    }
    EXPECT_FALSE(Selected(layer.c));  // replaced
    h.WritePng("default_tool_box_selection.png");

    // With Shift the box toggles: A and B go out, C and D come in, M
    // (outside this box) stays.
    h.click(80, 280, KToolDefault::kShift);
    ASSERT_EQ(tool->GetTrack().Count(), 2);
    h.click(320, 85, KToolDefault::kShift);
    EXPECT_FALSE(Selected(layer.a));
    EXPECT_FALSE(Selected(layer.b));
    EXPECT_TRUE(Selected(layer.c));
    EXPECT_TRUE(Selected(layer.d));
    EXPECT_TRUE(Selected(layer.m));

    // The right button abandons a box and keeps the selection.
    const auto before = Selection();
    h.click(50, 20);
    h.rclick(60, 30);
    EXPECT_TRUE(tool->GetTrack().IsEmpty());
    EXPECT_EQ(Selection(), before);
}

// A box begun before the view changed under it (a pane docked or undocked
// beside it resizes the view; a scroll) follows the pointer afterwards
// without leaving edges of the box it was: the view shows what a fresh full
// repaint shows.
TEST_F(DefaultTool, ABoxLeavesNoEdgesWhenTheViewChangesUnderIt) {
    const struct {
        const char* what;
        void (*change)(KScrollView&);
    } changes[] = {
        {"resized", [](KScrollView& v) { v.SetClientSize(900, 520); v.DelayEraseBkgnd(1); }},
        {"scrolled", [](KScrollView& v) { v.OnVScroll(v.GetScrollPosition().y + 10); }},
    };
    for (const auto& c : changes) {
        h.click(50, 20);
        h.move(320, 120);
        h.Paint();
        c.change(h.View());
        h.Paint();
        h.move(250, 200);
        h.Paint();
        const QImage shown = h.View().GetShownImage().GetImage().copy();
        KSurface fresh(1, 1);
        h.View().EraseBkgnd(&fresh);
        EXPECT_TRUE(shown == fresh.GetImage()) << c.what;
        h.WritePng(std::string("default_tool_box_after_view_") + c.what + ".png");
        h.rclick(250, 200);
    }
}

TEST_F(DefaultTool, SelectAllTakesPointsOnlyAndEndsABox) {
    h.click(50, 20);
    h.move(60, 30);
    h.Commands().Clear();
    EXPECT_EQ(tool->SelectAll(), 1);
    EXPECT_TRUE(tool->GetTrack().IsEmpty());
    KFrame* frame = KDocument::GetCurrFrame();
    ASSERT_EQ(KDocument::GetSelObjectCount(), frame->GetPointCount());
    for (KObject* object : Selection()) {
        EXPECT_EQ(object->GetObjectID(), 1);
    }
    EXPECT_EQ(h.Commands().Commands(), Commands{SelectionChanged});
}

TEST_F(DefaultTool, ShortDragChangesNothingButRecomputesAndReports) {
    h.Driver().press(300, 260);
    ASSERT_TRUE(tool->IsDragging());
    h.move(301, 261);
    EXPECT_FALSE(tool->HasMoved());
    h.Commands().Clear();
    h.Driver().release(301, 261);
    EXPECT_DOUBLE_EQ(layer.c->x, 300);
    EXPECT_DOUBLE_EQ(layer.c->y, 260);
    EXPECT_EQ(h.Commands().Commands(), (Commands{SelectionChanged, ObjectsDragged}));
    EXPECT_FALSE(h.Document().IsModified());
    EXPECT_EQ(undo.Snapshots(), 0);
}

TEST_F(DefaultTool, DraggedPointMovesItsDependantsAndMarksTheDocument) {
    const double curveEnd = layer.curve->m_x.back();
    h.Driver().press(300, 100);  // B, the curve's end
    h.move(320, 130);
    ASSERT_TRUE(tool->HasMoved());
    EXPECT_NEAR(layer.b->x, 320, 1.5);
    EXPECT_NEAR(layer.b->y, 130, 1.5);
    EXPECT_NE(layer.curve->m_x.back(), curveEnd);
    h.Driver().release(320, 130);
    EXPECT_TRUE(tool->GetTrack().IsEmpty());
    EXPECT_TRUE(h.Document().IsModified());  // mended: a moved drag is a change
    EXPECT_EQ(undo.Snapshots(), 0);
    h.ExpectReloadIdentical();
}

TEST_F(DefaultTool, DraggedStartPointMovesTheGrainLinesBuiltOnIt) {
    // A triangle piece whose outline starts at a start point of the design.
    auto* start = new KPoint(650, 300);
    h.Frame().AddPoint(start);
    h.Frame().AddSource(new KSourceBeginPoint(start));
    auto piece = std::make_unique<KPattern>();
    piece->SetName("三角");
    piece->SetDataFrame(h.Layer().GetDataFrame());
    piece->SetTopFrame(&h.Frame());
    KPattern* triangle = piece.get();
    h.Layer().AddPattern(std::move(piece));
    KPoint* corners[] = {new KPoint(750, 300), new KPoint(700, 380)};
    for (KPoint* corner : corners) {
        triangle->AddPoint(corner);
        triangle->AddSource(new KBParamPointSource(corner));
    }
    auto* outline = new KPolygon();
    outline->SetVisible(0);
    triangle->AddOutline(outline);
    auto* rule = new KOutlineSource(outline);
    for (KObject* member : {static_cast<KObject*>(start), static_cast<KObject*>(corners[0]),
                            static_cast<KObject*>(corners[1]), static_cast<KObject*>(start)}) {
        rule->Add(member);
    }
    rule->Create();
    triangle->AddSource(rule);
    triangle->SetCleanOutline(outline);
    triangle->GetSiLiuLineInfo().SetLine(700, 310, 700, 360);

    h.Layer().CreateAllPATData(nullptr);
    const tagKLINE rectangleGrain = layer.rectangle->GetSiLiuLineInfo().GetLine();
    h.Driver().press(650, 300);
    h.move(640, 320);
    h.Driver().release(640, 320);
    const tagKLINE& grain = triangle->GetSiLiuLineInfo().GetLine();
    EXPECT_NEAR(grain.x1, 690, 1.5);
    EXPECT_NEAR(grain.x2, 690, 1.5);
    EXPECT_NEAR(grain.y1, 330, 1.5);
    EXPECT_NEAR(grain.y2, 380, 1.5);
    const tagKLINE& untouched = layer.rectangle->GetSiLiuLineInfo().GetLine();
    EXPECT_DOUBLE_EQ(untouched.x1, rectangleGrain.x1);
    EXPECT_DOUBLE_EQ(untouched.y1, rectangleGrain.y1);
}

TEST_F(DefaultTool, DeleteAsksThenTakesTheDependantsInOneStep) {
    const int points = h.Layer().GetDataFrame()->GetPointCount();
    const int curves = h.Layer().GetDataFrame()->GetPolylineCount();
    h.click(100, 100);  // A, on which the curve is built
    prompt.QueueAnswer(false);
    EXPECT_EQ(tool->Delete(), 0);
    EXPECT_EQ(prompt.Questions().back(), KToolDefault::kDeleteQuestion);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_EQ(h.Layer().GetDataFrame()->GetPointCount(), points);

    h.Commands().Clear();
    prompt.QueueAnswer(true);
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_EQ(h.Layer().GetDataFrame()->GetPointCount(), points - 1);
    EXPECT_EQ(h.Layer().GetDataFrame()->GetPolylineCount(), curves - 1);
    EXPECT_EQ(h.Commands().Commands(), (Commands{ObjectDeleted, SelectionChanged}));
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(h.Document().IsModified());
    EXPECT_EQ(KDocument::GetSelObjectCount(), 0);
    h.WritePng("default_tool_after_delete.png");
    h.ExpectReloadIdentical();

    KUndoManage::Undo();
    EXPECT_EQ(h.Layer().GetDataFrame()->GetPointCount(), points);
    EXPECT_EQ(h.Layer().GetDataFrame()->GetPolylineCount(), curves);
    // Nothing selected: nothing asked.
    EXPECT_EQ(tool->Delete(), 1);
}

TEST_F(DefaultTool, DeleteWithMeasurementsAsksThreeWays) {
    auto* measure = new KMeasureData("AC", kDataLength);
    h.Frame().AddMeasureData(measure);
    auto* rule = new KMeasureDataSource(measure, layer.a, layer.c);
    rule->Create();
    h.Frame().AddSource(rule);
    const int points = h.Layer().GetDataFrame()->GetPointCount();
    const int measures = h.Layer().GetDataFrame()->GetMeasureDataCount();
    h.click(100, 100);
    prompt.QueueAnswer(KPrompt::AnswerEnum::Cancel);
    EXPECT_EQ(tool->Delete(), 0);
    EXPECT_EQ(prompt.Questions().back(), KToolDefault::kDeleteMeasureQuestion);
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_EQ(h.Layer().GetDataFrame()->GetPointCount(), points);
    EXPECT_FALSE(h.Document().IsModified());

    prompt.QueueAnswer(KPrompt::AnswerEnum::Yes);
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_EQ(h.Layer().GetDataFrame()->GetPointCount(), points - 1);
    EXPECT_EQ(h.Layer().GetDataFrame()->GetMeasureDataCount(), measures - 1);
    EXPECT_EQ(undo.Snapshots(), 1);
    h.ExpectReloadIdentical();
}

TEST_F(DefaultTool, DeleteDuringADragEndsItFirst) {
    h.Driver().press(300, 260);
    h.move(330, 280);
    ASSERT_TRUE(tool->IsDragging());
    prompt.QueueAnswer(true);
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_FALSE(tool->IsDragging());
    EXPECT_TRUE(tool->GetTrack().IsEmpty());
    h.move(340, 290);  // nothing left to move
    h.Driver().release(340, 290);
    h.ExpectReloadIdentical();
}

TEST_F(DefaultTool, DeleteOnAPieceRemovesSelectedAnnotations) {
    KInnerFlag* mark = AddMark(500, 160);
    PieceMode(layer.rectangle);
    h.click(500, 160);
    ASSERT_EQ(Selection(), std::vector<KObject*>{mark});
    prompt.QueueAnswer(true);
    EXPECT_EQ(tool->Delete(), 1);
    EXPECT_EQ(layer.rectangle->GetPatternData().GetInnerFlagDataCount(), 0);
    EXPECT_EQ(undo.Snapshots(), 1);
}

TEST_F(DefaultTool, DoubleClickOpensTheMarkDialogOnTheSelectedMarks) {
    KInnerFlag* mark = AddMark(500, 160);
    PieceMode(layer.rectangle);
    // Not selected yet: the double click's first press selects it.
    h.Ui().QueueDialog([&](KScriptedUiService::DialogRequest& request) {
        EXPECT_EQ(request.marks, std::vector<KFlagData*>{mark});
        EXPECT_EQ(request.inner, 1);
        request.marks[0]->InitFlagType(3);
        return 1;
    });
    h.dblclick(500, 160);
    ASSERT_EQ(h.Ui().DialogRequests().size(), 1u);
    EXPECT_EQ(h.Ui().DialogRequests()[0].kind, "Flags");
    EXPECT_EQ(mark->GetFlagType(), 3);
    EXPECT_TRUE(h.Document().IsModified());
    EXPECT_EQ(undo.Snapshots(), 0);
    // Cancel leaves it.
    h.Document().SetModifiedFlag(0);
    h.dblclick(500, 160);
    EXPECT_EQ(h.Ui().DialogRequests().size(), 2u);
    EXPECT_FALSE(h.Document().IsModified());
    // Outside piece mode nothing opens.
    KFrame::SetViewSelectMode(0);
    h.dblclick(500, 160);
    EXPECT_EQ(h.Ui().DialogRequests().size(), 2u);
}

TEST_F(DefaultTool, DoubleClickOnAGridCopiesItsSpacingsToTheSelectedGrids) {
    // Two grids off the rectangle's top edge: lines at y 110, 120 and at 150.
    auto addGrid = [&](int32_t count, double space) {
        auto owned = std::make_unique<KNetData>();
        KNetData* grid = owned.get();
        grid->SetBasePoints(layer.rectangle->GetAtPoint(0), layer.rectangle->GetAtPoint(1));
        grid->SetCount(count);
        grid->SetSpace(space);
        grid->SetSide(-1);
        grid->AttachPAT(layer.rectangle);
        layer.rectangle->GetPatternData().AddNetData(std::move(owned));
        grid->Create();
        return grid;
    };
    KNetData* edited = addGrid(2, 10);
    KNetData* other = addGrid(1, 50);
    other->GetSpaceA() = {40, 45, 50};
    PieceMode(layer.rectangle);
    h.click(450, 150);
    // The double click's Shift press adds the grid to the selection.
    h.Ui().QueueDialog([](KScriptedUiService::DialogRequest& request) {
        request.grid->SetCount(3);
        request.grid->SetSpace(12);
        request.grid->GetSpaceA() = {11, 12, 13};
        return 1;
    });
    h.dblclick(450, 110, KToolDefault::kShift);
    ASSERT_TRUE(Selected(edited) && Selected(other));
    ASSERT_EQ(h.Ui().DialogRequests().size(), 1u);
    EXPECT_EQ(h.Ui().DialogRequests()[0].grid, edited);
    EXPECT_EQ(other->GetCount(), 3);
    EXPECT_DOUBLE_EQ(other->GetSpace(), 12);
    EXPECT_EQ(other->GetSpaceA(), (std::vector<double>{11, 12, 13}));
    EXPECT_TRUE(h.Document().IsModified());
    EXPECT_EQ(undo.Snapshots(), 0);
}

TEST_F(DefaultTool, DoubleClickOnShrinkageShowsPercent) {
    auto* first = new KPoint(420, 140);
    auto* second = new KPoint(580, 140);
    for (KPoint* point : {first, second}) {
        point->SetVisible(0);
        layer.rectangle->AddPoint(point);
    }
    auto region = std::make_unique<KShrinkData>();
    region->SetPoints(first, second);
    region->SetAlong(0.02);
    region->SetAcross(0.03);
    KShrinkData* shrink = region.get();
    layer.rectangle->GetPatternData().AddShrinkData(std::move(region));
    shrink->Create();
    PieceMode(layer.rectangle);
    h.Ui().QueueDialog([](KScriptedUiService::DialogRequest& request) {
        EXPECT_DOUBLE_EQ(*request.horizontal, 2);
        EXPECT_DOUBLE_EQ(*request.vertical, 3);
        *request.horizontal = 5;
        return 1;
    });
    h.dblclick(500, 140);
    ASSERT_EQ(h.Ui().DialogRequests().size(), 1u);
    EXPECT_DOUBLE_EQ(shrink->GetAlong(), 0.05);
    EXPECT_DOUBLE_EQ(shrink->GetAcross(), 0.03);
}
