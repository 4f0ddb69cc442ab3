// The tool toolkit, used the way the drafting tools use it: a probe tool
// that draws a line between two clicks with BeginClick, KPickList,
// KPreviewPen and KToolEdit.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/testing/installed_factory.h"
#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/base/ktoolfactory.h"
#include "frame/document/kdocument.h"
#include "frame/testing/kcopyingundomanage.h"
#include "frame/testing/ktoolharness.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/surface/ksurface.h"

namespace {

// Two clicks make a line: the first picks a point under the mouse (or
// starts at a free place) and starts the rubber band, the second builds.
class KProbeLineTool : public KBaseTool {
public:
    using KBaseTool::KBaseTool;

    void OnLButtonDown(unsigned, KDevicePoint, KPoint world) override {
        KPoint local;
        if (!BeginClick(world, local)) {
            return;
        }
        clicks.push_back(local);
        KFrame* frame = KDocument::GetCurrFrame();
        if (m_picks.IsEmpty()) {
            auto* hit = dynamic_cast<KPoint*>(
                frame->FindObject(m_pView->GetKDC(), local.x, local.y, 1, nullptr));
            if (hit) {
                m_picks.Add(hit);
            } else {
                m_picks.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
            }
            m_picks.StartRubberBand(local.x, local.y);
            return;
        }
        const auto* from = m_picks.AtAs<KPoint>(0);
        auto line = std::make_unique<KLine>(from->x, from->y, local.x, local.y);
        KToolEdit edit(*this);
        frame->AddLine(line.release());
        edit.Done({SelectionChanged});
    }
    void OnMouseMove(unsigned, KDevicePoint, KPoint world) override {
        if (IsUsable() && m_picks.RubberBand()) {
            const KPoint local = ToFrame(world);
            m_picks.MoveRubberBand(local.x, local.y);
            Refresh(0);
        }
    }
    void OnRButtonDown(unsigned, KDevicePoint, KPoint) override { Exit(); }
    void OnDraw(KDC* dc) override {
        if (m_picks.Count() < 2) {
            return;
        }
        KPreviewPen pen(dc, KDocument::GetCurrFrame());
        const auto* from = m_picks.AtAs<KPoint>(0);
        const KPoint* to = m_picks.RubberBand();
        dc->DrawLine(from->x, from->y, to->x, to->y, 0, 0);
    }
    void Exit() override { m_picks.Clear(KDocument::GetDataFrame()); }
    int IsIdeal() override { return m_picks.IsEmpty() ? 1 : 0; }

    const KPickList& Picks() const { return m_picks; }
    std::vector<KPoint> clicks;

private:
    KPickList m_picks;
};

// The preview is pure red drawn smoothed (blended with the white background):
// a pixel within a pixel of the point that is full red and at most half white.
bool Reddish(const KSurface& surface, KDevicePoint at) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (!surface.GetImage().valid(at.x + dx, at.y + dy)) {
                continue;
            }
            const KColorRef pixel = surface.GetPixel(at.x + dx, at.y + dy);
            if (KRedOf(pixel) == 255 && KGreenOf(pixel) < 0xA0 && KGreenOf(pixel) == KBlueOf(pixel)) {
                return true;
            }
        }
    }
    return false;
}

int Lines(KToolHarness& harness) {
    return harness.Layer().GetDataFrame()->GetLineCount();
}

}  // namespace

TEST(KToolkit, ProbeToolDrawsALineThatUndoesRedoesAndReloadsIdentically) {
    InstalledFactory factory;
    KToolHarness harness;
    KCopyingUndoManage undo;
    KToolLayer::Build(harness.Layer());
    harness.ScrollToOrigin();
    auto* tool = harness.Install(1, std::make_unique<KProbeLineTool>(&harness.Document(),
                                                                     &harness.View()));
    const int before = Lines(harness);

    harness.click(300, 260);  // on point C: picked, not copied
    harness.move(360, 320);
    ASSERT_TRUE(harness.Paint());
    // The preview runs from C to the mouse in the operation colour.
    const KDevicePoint middle = harness.ToDevice(330, 290);
    EXPECT_TRUE(Reddish(harness.View().GetShownImage(), middle));
    EXPECT_EQ(Lines(harness), before);
    EXPECT_EQ(undo.Snapshots(), 0);

    harness.click(360, 320);
    ASSERT_EQ(Lines(harness), before + 1);
    const KLine* made = harness.Layer().GetDataFrame()->GetAtLine(before);
    EXPECT_DOUBLE_EQ(made->x1, 300);
    EXPECT_DOUBLE_EQ(made->y1, 260);
    EXPECT_NEAR(made->x2, 360, 1.5);  // the mouse lands on whole pixels
    EXPECT_NEAR(made->y2, 320, 1.5);
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_probe_line_tool.png");

    KUndoManage::Undo();
    EXPECT_EQ(Lines(harness), before);
    KUndoManage::Redo();
    EXPECT_EQ(Lines(harness), before + 1);
    harness.ExpectReloadIdentical();
}

TEST(KToolkit, AnEditEndedWithoutDoneLeavesNoSnapshotAndKeepsRedo) {
    InstalledFactory factory;
    KToolHarness harness;
    KCopyingUndoManage undo;
    auto* tool = harness.Install(1, std::make_unique<KProbeLineTool>(&harness.Document(),
                                                                     &harness.View()));
    harness.click(0, 0);
    harness.click(50, 0);
    KUndoManage::Undo();
    ASSERT_EQ(undo.RedoSteps(), 1);
    {
        KToolEdit abandoned(*tool);
        EXPECT_TRUE(abandoned.TookSnapshot());
        EXPECT_EQ(undo.Snapshots(), 1);
        EXPECT_EQ(undo.RedoSteps(), 0);
    }
    EXPECT_EQ(undo.Snapshots(), 0);
    EXPECT_EQ(undo.RedoSteps(), 1);
    // Without a window no snapshot is taken, and none is given back.
    harness.Host().SetHasWindow(false);
    {
        KToolEdit windowless(*tool);
        EXPECT_FALSE(windowless.TookSnapshot());
    }
    EXPECT_EQ(undo.RedoSteps(), 1);
}

TEST(KToolkit, DoneSendsCommandsInOrderThenRecomputesExitsAndRepaints) {
    KToolHarness harness;
    KToolLayer layer = KToolLayer::Build(harness.Layer());
    harness.ScrollToOrigin();
    auto* tool = harness.Install(1, std::make_unique<KProbeLineTool>(&harness.Document(),
                                                                     &harness.View()));
    harness.click(150, 150);
    ASSERT_FALSE(tool->Picks().IsEmpty());
    // Moving a point shows only after the recompute: the commands must see
    // the document before it, as the main window did.
    layer.b->x = 320;
    bool recomputedBeforeCommand = true;
    harness.Commands().SetHandler([&](KCommandEnum) {
        recomputedBeforeCommand = layer.curve->m_x.back() == 320;
    });
    KToolEdit edit(*tool);
    edit.Done({PatternsAdded, SelectionChanged}, KToolEdit::kCreateAll);
    EXPECT_DOUBLE_EQ(layer.curve->m_x.back(), 320);
    EXPECT_EQ(harness.Commands().Commands(),
              std::vector<KCommandEnum>({PatternsAdded, SelectionChanged}));
    EXPECT_FALSE(recomputedBeforeCommand);
    EXPECT_EQ(harness.Undo().Snapshots(), 1);
    EXPECT_TRUE(tool->Picks().IsEmpty());
    EXPECT_EQ(harness.View().GetEraseAll(), 1);
    edit.Done({SelectionChanged});  // once only
    EXPECT_EQ(harness.Commands().Commands().size(), 2u);
}

TEST(KToolkit, BeginClickSwitchesPiecesAndMapsIntoThePiece) {
    KToolHarness harness;
    KToolLayer layer = KToolLayer::Build(harness.Layer());
    harness.ScrollToOrigin();
    layer.rectangle->SetCoordinate(KCoordinate(50, 20));
    auto* tool = harness.Install(1, std::make_unique<KProbeLineTool>(&harness.Document(),
                                                                     &harness.View()));
    KFrame::SetViewState(kViewAllPieces);
    harness.Layer().SetSelFrame(layer.curved);
    // Inside the shifted rectangle: the click switches pieces and is used up.
    harness.click(550, 170);
    EXPECT_EQ(KDocument::GetCurrFrame(), layer.rectangle);
    EXPECT_TRUE(tool->clicks.empty());
    EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({CurrPatternChanged}));
    // The next click picks, in the rectangle's own millimetres.
    harness.click(550, 170);
    ASSERT_EQ(tool->clicks.size(), 1u);
    EXPECT_NEAR(tool->clicks[0].x, 500, 1.5);
    EXPECT_NEAR(tool->clicks[0].y, 150, 1.5);
    harness.rclick(0, 0);
    // An unusable tool takes no click.
    harness.Host().SetHasWindow(false);
    harness.click(550, 170);
    EXPECT_EQ(tool->clicks.size(), 1u);
    KFrame::SetViewState(kViewDesign);
}

TEST(KToolkit, PickListOwnsOnlyItsTemporariesAndKeepsTheBandLast) {
    KToolHarness harness;
    KPoint* document = harness.AddPoint(5, 5);
    KFrame* data = harness.Layer().GetDataFrame();
    KPickList picks;
    picks.Add(document);
    KPoint* band = picks.StartRubberBand(1, 1);
    auto* preview = picks.AddTemporary(std::make_unique<KPoint>(2, 2));
    picks.Add(preview);  // the same temporary twice
    picks.Add(document);
    ASSERT_EQ(picks.Count(), 5);
    EXPECT_EQ(picks.At(4), band);
    EXPECT_EQ(picks.At(1), preview);
    EXPECT_EQ(picks.At(2), preview);
    EXPECT_EQ(picks.At(5), nullptr);
    EXPECT_TRUE(picks.Owns(preview));
    EXPECT_FALSE(picks.Owns(document));
    picks.MoveRubberBand(7, 8);
    EXPECT_DOUBLE_EQ(band->x, 7);
    EXPECT_EQ(picks.StartRubberBand(9, 9), band);

    // A temporary handed to the document unannounced is let go, not deleted
    // (the sanitizer would see a double free); the document point stays.
    data->AddPoint(preview);
    picks.Clear(data);
    EXPECT_TRUE(picks.IsEmpty());
    EXPECT_EQ(picks.RubberBand(), nullptr);
    EXPECT_TRUE(data->FindObject(document));
    EXPECT_TRUE(data->FindObject(preview));

    // Released temporaries are the caller's.
    KPoint* kept = picks.StartRubberBand(3, 3);
    std::unique_ptr<KObject> taken = picks.Release(kept);
    EXPECT_EQ(taken.get(), kept);
    EXPECT_EQ(picks.RubberBand(), nullptr);
    EXPECT_EQ(picks.Release(document), nullptr);
}

TEST(KToolkit, FactoryListsFindToolsByClassName) {
    static constexpr KToolFactory kFirst[] = {{"KProbeLineTool", MakeTool<KProbeLineTool>}};
    static constexpr KToolFactory kSecond[] = {{"KProbeLineTool", nullptr},
                                               {"KOther", MakeTool<KProbeLineTool>}};
    const std::span<const KToolFactory> lists[] = {kFirst, kSecond};
    EXPECT_EQ(KToolFactories::Find("KProbeLineTool", lists), &MakeTool<KProbeLineTool>);
    EXPECT_EQ(KToolFactories::Find("KOther", lists), &MakeTool<KProbeLineTool>);
    EXPECT_EQ(KToolFactories::Find("KMissing", lists), nullptr);
    EXPECT_EQ(KToolFactories::Find("KProbeLineTool"), nullptr);  // not a program tool

    KToolHarness harness;
    const std::unique_ptr<KTool> made =
        KToolFactories::Find("KOther", lists)(&harness.Document(), &harness.View());
    auto* probe = dynamic_cast<KProbeLineTool*>(made.get());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->GetView(), &harness.View());
}
