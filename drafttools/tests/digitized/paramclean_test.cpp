// The inner outline tool: seam amounts per edge in the tool's own records,
// the preview of the inner lines, and the curves a double click makes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "drafttools/digitized/ktoolparamclean.h"
#include "drafttools/tests/digitized/digitized_fixture.h"
#include "frame/ui/kuiservice.h"
#include "pattern/model/kflaglinedata.h"

namespace {

// The inner seam dialog confirmed with the amount at both ends.
auto Amount(const char* amount) {
    // Returning 1 confirms the dialog. The same amount goes to the start and the end of the edge,
    // so every record made from one answer carries one value.
    return [=](KScriptedUiService::DialogRequest& request) {
        request.sewAnswer->startSew = amount;
        request.sewAnswer->endSew = amount;
        return 1;
    };
}

// Writes the pairs as "x,y " in the classic locale at 17 digits, the same form as Places, so the
// check script reads the preview line and the made points alike. y must be at least as long as x.
std::string Joined(const std::vector<double>& x, const std::vector<double>& y) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(17);
    for (size_t i = 0; i < x.size(); ++i) {
        out << x[i] << ',' << y[i] << ' ';
    }
    return out.str();
}

}  // namespace

class ParamClean : public DigitizedToolTest<KToolParamClean> {
protected:
    // With the origin (100, 320) the corners are A (100, 320), B (400, 320), C (400, 470) and D
    // (100, 470), and the curve dips to K (250, 510).
    void SetUp() override { p = Digitized("数字", 100, 320); }
    // A box pressed at one corner and released at the other.
    void Box(double x1, double y1, double x2, double y2) {
        // The move between press and release draws the box out to the far corner before it closes.
        harness.Driver().press(x1, y1);
        harness.move(x2, y2);
        harness.Driver().release(x2, y2);
    }
    DigitizedPiece p;
};

// The box from (90, 310) to (410, 520) holds all four edges, K at y 510 included, so one dialog
// serves them all. With the curve among them the fold is not offered (hemAllowed 0).
TEST_F(ParamClean, ABoxOverEveryEdgeAsksOnceAndWritesEachRecord) {
    harness.Ui().QueueDialog(Amount("12"));
    Box(90, 310, 410, 520);
    ASSERT_EQ(harness.Ui().DialogRequests().size(), 1u);
    EXPECT_EQ(harness.Ui().DialogRequests()[0].kind, "InnerSew");
    EXPECT_EQ(harness.Ui().DialogRequests()[0].hemAllowed, 0);
    // The records run A-B, B-C, the curve C to D, then D-A. Only the third has its curve flag set,
    // so the flags sum to 1.
    const std::vector<KSewInfo>& records = tool->Records().GetSewInfoA();
    ASSERT_EQ(records.size(), 4u);
    int curves = 0;
    for (const KSewInfo& record : records) {
        curves += record.curve;
        EXPECT_DOUBLE_EQ(record.startValue.GetValue(), 12);
    }
    EXPECT_EQ(curves, 1);
    EXPECT_TRUE(records[2].IsEdge(p.c, p.d, 1));
    EXPECT_EQ(undo.Snapshots(), 1);
    EXPECT_EQ(p.piece->GetSewData().GetSewInfoA().size(), 0u);  // the piece's own stay
    EXPECT_FALSE(tool->InnerLines(p.piece).empty());
    harness.WritePng("vzdraft_digitized_inner_preview.png");
}

// Each click asks about its own edge. The cancelled third one adds no record and takes no
// snapshot, so two of each remain.
TEST_F(ParamClean, AClickedStraightEdgeAllowsTheFoldACurveDoesNot) {
    harness.Ui().QueueDialog(Amount("10"));
    harness.click(250, 320);  // A-B
    harness.Ui().QueueDialog(Amount("5"));
    harness.click(250, 510);            // the curve
    harness.Ui().QueueDialog(nullptr);  // cancelled
    harness.click(400, 400);            // B-C
    const auto& requests = harness.Ui().DialogRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].hemAllowed, 1);
    EXPECT_EQ(requests[1].hemAllowed, 0);
    EXPECT_EQ(requests[2].sewInfo, nullptr);
    EXPECT_EQ(tool->Records().GetSewInfoA().size(), 2u);
    EXPECT_EQ(undo.Snapshots(), 2);

    // An answer on an edge that already has a record is handed that record (sewInfo set) and
    // changes it in place rather than adding one.
    harness.Ui().QueueDialog(Amount("7"));  // the same edge again: updated
    harness.click(250, 320);
    EXPECT_NE(harness.Ui().DialogRequests()[3].sewInfo, nullptr);
    EXPECT_EQ(tool->Records().GetSewInfoA().size(), 2u);

    // The right button with a box open closes the box and drops every record, which empties the
    // preview too.
    harness.Driver().press(600, 300);  // a box beside the piece, then the right button
    harness.move(620, 320);
    EXPECT_TRUE(tool->IsBoxOpen());
    harness.rclick(620, 320);
    EXPECT_FALSE(tool->IsBoxOpen());
    EXPECT_TRUE(tool->Records().GetSewInfoA().empty());
    EXPECT_TRUE(tool->InnerLines(p.piece).empty());
}

// The double click is away from the piece, at (700, 500). Answering yes turns each previewed inner
// line into a flag-line mark holding one curve.
TEST_F(ParamClean, DoubleClickMakesCurvesOfPointsOfTheInnerLine) {
    harness.Ui().QueueDialog(Amount("10"));
    Box(90, 310, 410, 520);
    const std::vector<KPolyline> lines = tool->InnerLines(p.piece);
    ASSERT_FALSE(lines.empty());
    const int marks = p.piece->GetPatternData().GetFlagLineDataCount();
    prompt.QueueAnswer(true);
    harness.dblclick(700, 500);
    EXPECT_EQ(prompt.Questions().back(), "是否生成内轮廓线?");
    ASSERT_EQ(p.piece->GetPatternData().GetFlagLineDataCount(),
              marks + static_cast<int>(lines.size()));
    for (size_t l = 0; l < lines.size(); ++l) {
        const KFlagLineData* mark =
            p.piece->GetPatternData().GetAtFlagLineData(marks + static_cast<int>(l));
        auto* curve = dynamic_cast<KPolyline*>(mark->GetEntryObject(0));
        ASSERT_NE(curve, nullptr);
        auto* rule = dynamic_cast<KCurveSource*>(curve->GetSource());
        ASSERT_NE(rule, nullptr);
        // Each made curve keeps its two ends as visible free points and the points between as
        // hidden curve free points, all owned by the piece.
        const int n = rule->GetPointSize();
        ASSERT_GE(n, 2);
        std::vector<KPoint*> points;
        for (int i = 0; i < n; ++i) {
            KPoint* point = rule->GetAtPoint(i);
            points.push_back(point);
            const bool end = i == 0 || i == n - 1;
            EXPECT_EQ(KToolParamBase::IsFreePoint(point), end) << i;
            EXPECT_EQ(KToolParamBase::IsCurveFreePoint(point), !end) << i;
            EXPECT_TRUE(p.piece->FindObject(point));
        }
        // The online check is expected to find the made points on the previewed line within 1e-6.
        ExpectChecked("online 1e-6 '" + Joined(lines[l].m_x, lines[l].m_y) + "' '" +
                      Places(points) + "'");
    }
    EXPECT_EQ(tool->Records().GetSewInfoA().size(), 4u);  // the preview stays
    EXPECT_TRUE(harness.Document().IsModified());
    EXPECT_TRUE(Sent(SelectionChanged));
    // One snapshot comes from the box and one from the double click. Answering no below adds
    // neither a mark nor a snapshot.
    EXPECT_EQ(undo.Snapshots(), 2);
    harness.ExpectReloadIdentical();
    harness.WritePng("vzdraft_digitized_inner_lines.png");

    prompt.QueueAnswer(false);
    harness.dblclick(700, 500);
    EXPECT_EQ(p.piece->GetPatternData().GetFlagLineDataCount(),
              marks + static_cast<int>(lines.size()));
    EXPECT_EQ(undo.Snapshots(), 2);
}

// Points step 10 along x, and a zigzag alternates y between 0 and 10. A straight run of 9 keeps
// only its 2 ends and a zigzag of 9 keeps all 9, while zigzags of 12 and 30 are cut to 6 and 10.
TEST_F(ParamClean, LinesAreCutDownByLength) {
    const struct {
        int points;
        bool zigzag;
        size_t kept;
    } cases[] = {{30, true, 10}, {12, true, 6}, {9, true, 9}, {9, false, 2}};
    for (const auto& c : cases) {
        std::vector<double> x;
        std::vector<double> y;
        for (int i = 0; i < c.points; ++i) {
            x.push_back(10.0 * i);
            y.push_back(c.zigzag ? (i % 2) * 10.0 : 0.0);
        }
        KToolParamClean::ReduceLine(x, y);
        EXPECT_EQ(x.size(), c.kept) << c.points;
    }
}

// The coordinates are separate x and y lists, so the line runs from (150, 360) to (350, 360). A
// single point makes no line and returns null.
TEST_F(ParamClean, ATwoPointLineHasTwoFreeEndsAndNoHiddenPoint) {
    KPolyline* curve = KToolParamClean::AddInnerLine(p.piece, {150, 350}, {360, 360});
    ASSERT_NE(curve, nullptr);
    auto* rule = dynamic_cast<KCurveSource*>(curve->GetSource());
    ASSERT_EQ(rule->GetPointSize(), 2);
    EXPECT_TRUE(KToolParamBase::IsFreePoint(rule->GetAtPoint(0)));
    EXPECT_TRUE(KToolParamBase::IsFreePoint(rule->GetAtPoint(1)));
    EXPECT_EQ(KToolParamClean::AddInnerLine(p.piece, {150}, {360}), nullptr);
    harness.ExpectReloadIdentical();
}

// The layer's rectangle piece is not digitized. The click and the double click give only the
// refusal, even with a yes queued, so no question and no seam dialog appear.
TEST_F(ParamClean, PiecesNotDigitizedAreRefused) {
    harness.Layer().SetSelFrame(this->layer.rectangle);
    harness.click(500, 100);
    prompt.QueueAnswer(true);
    harness.dblclick(500, 100);
    EXPECT_EQ(prompt.Messages().front(), "非数字层,不能生成内部轮廓线!");
    EXPECT_TRUE(prompt.Questions().empty());
    EXPECT_TRUE(harness.Ui().DialogRequests().empty());
}
