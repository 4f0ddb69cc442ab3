/*
 * Tests drive a KOutputWndCore the way a window would. Each test fills the world, calls Build to
 * make the layout and attach it to the core, sets a client size and zooms. It then feeds mouse,
 * scroll and wheel calls and reads back the scale, offsets, scroll ranges, held item and
 * selection. A counting host receives the core's repaint and scroll notifications. Drawing goes
 * through KOutputPainter onto a KSurface of the client size, and the image is checked by counting
 * pixels of one colour, or runs of it along a row.
 */
#include <QImage>

#include "apps/draftor/output/koutputlayout.h"
#include "apps/draftor/output/koutputwndcore.h"
#include "apps/draftor/tests/outputfixture.h"
#include "apps/draftor/widgets/koutputpainter.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/ktestoutput.h"

namespace {
// Host that only counts the core's repaint and scroll notifications; the tests here never read the
// counts.
struct CountingHost : KOutputWndHost {
    void Repaint() override { ++repaints; }
    void ScrollChanged() override { ++scrolls; }
    int repaints = 0;
    int scrolls = 0;
};
}  // namespace

// m_host is declared before m_core, so it is already constructed when the core is initialised with
// its address.
class OutputWindow : public OutputWorld {
protected:
    // Passes true to BuildLayout and hands the layout's address to the core; tests that add sizes
    // or pieces do so before calling this.
    void Build() {
        BuildLayout(true);
        m_core.SetLayout(&Layout());
    }
    // Draws into a fresh surface of exactly the client size; copy() makes a deep copy, so the
    // image outlives the local surface.
    QImage Paint() {
        KSurface surface(m_core.GetClientWidth(), m_core.GetClientHeight());
        KOutputPainter::Paint(surface, m_core);
        return surface.GetImage().copy();
    }
    // Pixels of the colour along a row.
    static int Count(const QImage& image, QRgb colour) {
        // Scans every pixel of the image, not one row, and counts those whose RGB matches with
        // alpha masked off on both sides.
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
            }
        }
        return count;
    }
    // Colour changes along row y between x0 and x1 into the colour.
    static int Crossings(const QImage& image, int y, QRgb colour) {
        int count = 0;
        bool inside = false;
        // A crossing is counted only on the step from a non-matching pixel (or the left edge) into
        // a matching one, so a run of any width counts once: black, black, white, black gives 2.
        for (int x = 0; x < image.width(); ++x) {
            const bool now = (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
            count += now && !inside ? 1 : 0;
            inside = now;
        }
        return count;
    }

    CountingHost m_host;
    KOutputWndCore m_core{&m_host};
};

TEST_F(OutputWindow, ZoomFullAndScrollRanges) {
    Build();
    // ZoomFull fits the 1440 mm width into the client height less 2 px: (722 - 2) / 1440 = 0.5,
    // and the whole width then fits, so the vertical range is empty.
    m_core.SetClientSize(800, 722);
    m_core.ZoomFull();
    EXPECT_DOUBLE_EQ(m_core.GetScale(), 0.5);
    EXPECT_EQ(m_core.GetVScroll().max, 0);
    // 5000 mm long at 0.5: 2500 px, 1700 past the client, plus 100.
    EXPECT_EQ(m_core.GetHScroll().max, 1800);
    // At 1000 mm the length at 0.5 is 500 px, shorter than the 800 px client, so no horizontal
    // range is left.
    Layout().SetLength(1000);
    m_core.ZoomFull();
    EXPECT_EQ(m_core.GetHScroll().max, 0);

    // A zero width keeps the scale.
    Layout().SetWidth(0);
    m_core.ZoomFull();
    EXPECT_DOUBLE_EQ(m_core.GetScale(), 0.5);
}

TEST_F(OutputWindow, ZoomRectangleGesture) {
    Build();
    m_core.SetClientSize(800, 722);
    m_core.ZoomFull();
    m_core.SetMode(KOutputWndCore::kZoomMode);
    struct Case {
        double x1, y1, x2, y2;
        bool zooms;
    };
    // The first drag is 5 px wide and the second 4 px tall, too thin to zoom; only the 200 by 200
    // rectangle changes the scale.
    const Case cases[] = {{100, 100, 105, 300, false}, {100, 100, 300, 104, false}, {100, 100, 300, 300, true}};
    for (const Case& c : cases) {
        // Each case restarts from the full view, so a zoom from an earlier case cannot carry over
        // into the next check.
        m_core.ZoomFull();
        m_core.OnLButtonDown(c.x1, c.y1, false);
        m_core.OnMouseMove(c.x2, c.y2);
        EXPECT_TRUE(m_core.HasDrag());
        m_core.OnLButtonUp(c.x2, c.y2);
        EXPECT_FALSE(m_core.HasDrag());
        EXPECT_EQ(m_core.GetScale() != 0.5, c.zooms) << c.x2 << "," << c.y2;
    }
    // The last case's rectangle is zoomed: the client height over its 200 px height gives 722 /
    // 200 = 3.61, and its left edge 100 becomes the offset -100.
    EXPECT_DOUBLE_EQ(m_core.GetScale(), 722.0 / 200);
    EXPECT_DOUBLE_EQ(m_core.GetOffsetX(), -100);

    // A rectangle from negative coordinates keeps that offset at 0.
    m_core.ZoomRect(-50, 20, 150, 220);
    EXPECT_EQ(m_core.GetOffsetX(), 0);
    EXPECT_EQ(m_core.GetOffsetY(), -20);
    // A right press without a gesture zooms back to the full view.
    m_core.OnRButtonDown(0, 0);
    EXPECT_DOUBLE_EQ(m_core.GetScale(), 0.5);
}

// The overlap is checked at the point 300,300; 5000 lies beyond both items.
TEST_F(OutputWindow, PickSelectDragAndPutDown) {
    SetSizes({"M"});
    AddPiece({"A", 0, 0, 580, 580});
    AddPiece({"B", 0, 0, 580, 580});
    Build();
    KOutputItem* a = Layout().GetAtItem(0);
    KOutputItem* b = Layout().GetAtItem(1);
    // Make them overlap: the earlier item is picked.
    b->Move(0, -600);
    EXPECT_EQ(m_core.HitItem(300, 300), a);
    EXPECT_EQ(m_core.HitItem(5000, 300), nullptr);

    m_core.OnLButtonDown(5000, 300, false);  // a miss does nothing
    EXPECT_EQ(m_core.GetHeld(), nullptr);

    // Records a's rectangle before the pick so the drag distance can be measured afterwards.
    double l0 = 0, t0 = 0, r0 = 0, b0 = 0;
    a->GetRect(l0, t0, r0, b0);
    m_core.OnLButtonDown(300, 300, false);
    EXPECT_EQ(m_core.GetHeld(), a);
    EXPECT_EQ(m_core.GetSelection(), (std::vector<KOutputItem*>{a}));
    // Two moves of 5 px each while a is held; the item follows, so its rectangle shifts by 10
    // across and 0 down.
    m_core.OnMouseMove(305, 300);
    m_core.OnMouseMove(310, 300);
    // A second left press while an item is held puts it down.
    m_core.OnLButtonDown(310, 300, false);
    EXPECT_EQ(m_core.GetHeld(), nullptr);
    double l1 = 0, t1 = 0, r1 = 0, b1 = 0;
    a->GetRect(l1, t1, r1, b1);
    EXPECT_DOUBLE_EQ(l1 - l0, 10);
    EXPECT_DOUBLE_EQ(t1 - t0, 0);

    // A plain pick selects only the item, Shift adds.
    b->Move(0, 600);
    m_core.OnLButtonDown(300, 900, false);
    m_core.OnRButtonDown(300, 900);  // stays where it is, nothing held
    EXPECT_EQ(m_core.GetHeld(), nullptr);
    EXPECT_EQ(m_core.GetSelection(), (std::vector<KOutputItem*>{b}));
    // The Shift press adds a after b, and the plain press that follows puts a down without
    // narrowing the selection.
    m_core.OnLButtonDown(300, 300, true);
    m_core.OnLButtonDown(300, 300, false);
    EXPECT_EQ(m_core.GetSelection(), (std::vector<KOutputItem*>{b, a}));

    // Rebuilding the items forgets them.
    m_core.OnLButtonDown(300, 300, false);
    Layout().CreateItems();
    m_core.ItemsChanged();
    EXPECT_EQ(m_core.GetHeld(), nullptr);
    EXPECT_TRUE(m_core.GetSelection().empty());
    // These calls run with nothing held or selected, after the old items were replaced by
    // CreateItems.
    m_core.OnMouseMove(400, 400);
    m_core.RotateSelected(1);
}

TEST_F(OutputWindow, ScrollStepsAreTenPercent) {
    Build();
    m_core.SetClientSize(800, 300);
    m_core.ZoomFull();  // 298 / 1440
    const double scale = m_core.GetScale();
    const int vStep = static_cast<int>(1440 * scale * 0.1);
    const int hStep = static_cast<int>(5000 * scale * 0.1);
    m_core.ZoomRect(0, 0, 300, 300);  // magnify so there is room to scroll
    const double zoomed = m_core.GetScale();
    // One line step is a tenth of the content in pixels at the zoomed scale, truncated: the 1440
    // mm width vertically, the 5000 mm length horizontally.
    const int vZoomed = static_cast<int>(1440 * zoomed * 0.1);
    const int hZoomed = static_cast<int>(5000 * zoomed * 0.1);
    (void)vStep;
    (void)hStep;
    m_core.OnVScroll(KOutputWndCore::kLineDown, 0);
    EXPECT_EQ(m_core.GetVScroll().pos, vZoomed);
    // The offset is the scroll position converted back through the scale and negated.
    EXPECT_DOUBLE_EQ(m_core.GetOffsetY(), -vZoomed / zoomed);
    m_core.OnVScroll(KOutputWndCore::kPageUp, 0);
    m_core.OnVScroll(KOutputWndCore::kPageUp, 0);
    EXPECT_EQ(m_core.GetVScroll().pos, 0);  // clamped
    m_core.OnVScroll(KOutputWndCore::kThumbTrack, 37);
    EXPECT_EQ(m_core.GetVScroll().pos, 37);
    // ThumbPosition with 99 leaves the position at the 37 set by ThumbTrack.
    m_core.OnVScroll(KOutputWndCore::kThumbPosition, 99);
    EXPECT_EQ(m_core.GetVScroll().pos, 37);
    m_core.OnMouseWheel(-120);  // toward the user: right
    EXPECT_EQ(m_core.GetHScroll().pos, hZoomed);
    m_core.OnMouseWheel(120);
    EXPECT_EQ(m_core.GetHScroll().pos, 0);
}

TEST_F(OutputWindow, DrawingFabricOverlayLabelsSelectionAndCutLines) {
    SetSizes({"S", "M", "L"});
    KPattern* piece = AddPiece({"A", 0, 0, 400, 200});
    // Taken out of its pattern group, the piece is drawn without a group.
    Layer().GetAtPatternGroup(0)->RemovePattern(piece);  // in no group
    Build();
    // (1442 - 2) / 1440 = 1, the scale asserted below.
    m_core.SetClientSize(1000, 1442);
    m_core.ZoomFull();  // 1 px/mm
    ASSERT_DOUBLE_EQ(m_core.GetScale(), 1);
    // With clean outlines hidden, only the coarse outlines cross the sampled row.
    Layout().SetShowClean(false);
    QImage image = Paint();
    EXPECT_EQ(image.pixel(700, 1000) & 0xFFFFFF, 0xC8C0C0u);  // the fabric
    EXPECT_EQ(image.pixel(1, 1000) & 0xFFFFFF, 0x000000u);    // its frame, a pixel in
    // Three nested coarse outlines on a row above the grain and labels.
    double l = 0, t = 0, r = 0, b = 0;
    Layout().GetAtItem(0)->GetRect(l, t, r, b);
    // The row a quarter of the way down the first item, truncated to a whole pixel row so it can
    // index the image.
    const int row = static_cast<int>(t + (b - t) / 4);
    EXPECT_EQ(Crossings(image, row, qRgb(0, 0, 0)), 1 + 6);  // the frame, both sides of three
    Layout().SetShowClean(true);
    image = Paint();
    // Showing clean outlines doubles the piece's crossings from 6 to 12, while the frame keeps its
    // 1.
    EXPECT_EQ(Crossings(image, row, qRgb(0, 0, 0)), 1 + 12);
    image.save(QString::fromStdString((TestOutputDir() / "draftor_output_window.png").string()));

    // Selected: everything red.
    m_core.OnLButtonDown(50, 50, false);
    m_core.OnLButtonDown(50, 50, false);
    ASSERT_EQ(m_core.GetSelection().size(), 1u);
    image = Paint();
    // Counted over the whole image: the frame's black survives while the selected item is drawn in
    // red.
    EXPECT_EQ(Count(image, qRgb(0, 0, 0)) > 0, true);  // the frame stays black
    EXPECT_GT(Count(image, qRgb(255, 0, 0)), 100);
}

TEST_F(OutputWindow, CutTypeTwoDrawsRed) {
    SetSizes({"M"});
    KPattern* piece = AddPiece({"A", 0, 0, 400, 200});
    // Cut type 2 on the first size's coarse outline alone puts more than 100 red pixels on a
    // drawing with nothing selected.
    piece->GetMarkData().GetAtMarkEnding(0)->GetCoarseOutline().SetCutType(2);
    Build();
    m_core.SetClientSize(1000, 1442);
    m_core.ZoomFull();
    EXPECT_GT(Count(Paint(), qRgb(255, 0, 0)), 100);
}
