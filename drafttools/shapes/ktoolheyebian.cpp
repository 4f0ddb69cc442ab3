/*
 * Builds a ruffle piece. A free click on the frame with ID 0 and a horizontal rubber band give a
 * starting width, and then a dialog sets the width and the length. TurnCount decides how many
 * half-turn records the spiral needs. Each record's control points lie alternately about the
 * clicked centre and a second centre, and SpiralList strings them, with hidden arc points, into
 * one curve. A measure point at the length and its crossing point then bound the piece cut from
 * that curve. All of it goes into the current frame within one edit, ending with a mark line on
 * the piece.
 */
#include "drafttools/shapes/ktoolheyebian.h"

#include <climits>
#include <initializer_list>
#include <cmath>
#include <memory>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/klinesource.h"
#include "core/model/rules/ksourceemptypoint.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/curves/knewcurve.h"
#include "drafttools/piece/knewpiece.h"
#include "drafttools/shapes/kshapepreview.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kflaglinedata.h"
#include "pattern/model/kframe.h"
#include "pattern/model/kpattern.h"
#include "platform/ui/kprompt.h"
#include "rules/circle/kheyepointsource.h"
#include "rules/crossing/kheyecurveparallelpointsource.h"
#include "rules/curvepoint/kcurvemeasurepointsource.h"

namespace {

// Side codes of the control point rule.
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kMinus = 2;
constexpr int kPlus = 3;
// The hidden points of a quarter arc, degrees past its start.
constexpr double kArcAngles[5] = {5, 25, 45, 65, 85};

// One half-turn of the spiral while it is built; the points are the frame's.
struct Turn {
    // Only turns[0] is kCircle, the full ring about the clicked centre. Odd records are
    // kAboutSecond and turn about that ring's right point; even records from 2 on are kAboutFirst
    // and turn about the clicked centre.
    enum Kind { kCircle = 0, kAboutSecond = 1, kAboutFirst = 2 };
    KPoint* left = nullptr;
    KPoint* minus = nullptr;
    KPoint* right = nullptr;
    KPoint* plus = nullptr;
    KPoint* centre = nullptr;
    Kind kind = kCircle;
};

// The spiral's points and their types as they are collected.
struct SpiralList {
    std::vector<KPoint*> points;
    std::vector<double> types;

    // Key points get type 0 and hidden arc points get -1.0, the coding the curve builder is given.
    void Key(KPoint* point) {
        points.push_back(point);
        types.push_back(0);
    }
    // Five hidden points turning the start about the centre a quarter of
    // the way the sides run (left, minus, right, plus), each added to the
    // frame with its rule; the quarter's end is the caller's next key point.
    void Arc(KFrame* frame, KPoint* start, KPoint* centre) {
        for (const double degrees : kArcAngles) {
            auto* point = new KPoint(start->x, start->y);  // the frame owns it from here
            auto* rule = new KHeyePointSource(point, start, centre, -KMath::Radian(degrees));
            rule->Create();
            frame->AddPoint(point);
            frame->AddSource(rule);
            point->SetVisible(0);
            points.push_back(point);
            types.push_back(-1.0);
        }
    }
};

// New control points about the centre at the sides, the width times the
// factor away, placed by their rules; the frame takes them with AddTo.
struct ControlPoints {
    std::vector<KPoint*> points;
    std::vector<KSource*> rules;

    // The factor scales the width: the first ring uses 0.5, and record k uses (k + 1) * 0.5, which
    // is 1.0 at k = 1 and 1.5 at k = 2.
    ControlPoints(KPoint* centre, KData* width, std::initializer_list<int> sides,
                  double factor) {
        for (const int side : sides) {
            auto* point = new KPoint(centre->x, centre->y);  // the frame owns both from AddTo
            auto* rule = new KHeyePointSource(point, centre, width, side, factor);
            rule->Create();
            points.push_back(point);
            rules.push_back(rule);
        }
    }
    // The points, then their rules.
    void AddTo(KFrame* frame) const {
        for (KPoint* point : points) {
            frame->AddPoint(point);
        }
        for (KSource* rule : rules) {
            frame->AddSource(rule);
        }
    }
};

}  // namespace

KToolHeyebian::KToolHeyebian(KDocument* document, KScrollView* view) : KPickTool(document, view) {
    KToolHeyebian::Enter();
}

KToolHeyebian::~KToolHeyebian() { KToolHeyebian::Exit(); }

void KToolHeyebian::Exit() { ClearPicks(); }

// Worked example with width 1 and length 10: step ≈ 1.5708 and target ≈ 5.366, so the estimate
// gives m = 2. The bounds at m = 2, 3 and 4 are about 3.14, 6.28 and 11.0, so m = 4 and the count
// is 6.
int KToolHeyebian::TurnCount(double width, double length) {
    if (!std::isfinite(width) || !std::isfinite(length)) {
        return 0;
    }
    const double step = width * kQuarterTurn;
    auto reaches = [&](double m) { return length <= step * (1 + m * (m - 1) / 2); };
    // Here reaches(1) compares the length with the step itself; if it holds, m = 1 gives 3
    // records.
    if (step <= 0) {
        // The bound never grows: the first one holds or none does.
        return reaches(1) ? 3 : 0;
    }
    // Near the root of m(m - 1)/2 = length/step - 1, then the exact steps.
    const double target = length / step - 1;
    // A target of 0 or less means m = 1 already reaches. Otherwise the estimate can be off either
    // way, and the two loops below move it to the exact smallest m.
    double m = target <= 0 ? 1 : std::ceil((1 + std::sqrt(1 + 8 * target)) / 2) - 2;
    // This guards the int cast and the + 2. An infinite estimate, for example from a step so small
    // that length / step overflows, fails the test and returns 0.
    if (!(m < INT_MAX - 4)) {
        return 0;
    }
    m = m < 1 ? 1 : m;
    // The down loop steps while the previous m still reaches, so m ends as the smallest value of
    // at least 1. With a positive step the bound grows with m, so the up loop ends.
    while (m > 1 && reaches(m - 1)) {
        --m;
    }
    while (!reaches(m)) {
        ++m;
    }
    return static_cast<int>(m) + 2;
}

void KToolHeyebian::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KFrame* frame = KDocument::GetCurrFrame();
    if (!IsUsable() || !frame) {
        return;
    }
    // Only the frame with ID 0 is accepted; any other frame gets a message and the click is
    // dropped.
    if (frame->GetFrameID() != 0) {
        KPrompt::Message("工具只能在设计层使用!");
        return;
    }
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    // A second click builds from the band and then clears the picks, whether or not anything was
    // built.
    if (!m_picks.IsEmpty()) {
        AddToDocument();
        Exit();
        return;
    }
    // The centre is a temporary point held by the picks, not a document point, so it is gone once
    // the picks clear. AddToDocument makes its own centre at the same place.
    m_picks.AddTemporary(std::make_unique<KPoint>(local.x, local.y));
    m_picks.StartRubberBand(local.x, local.y);
    Refresh(0);
}

void KToolHeyebian::OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) {
    KPickTool::OnMouseMove(flags, device, world);
    KPoint* centre = nullptr;
    KPoint* band = nullptr;
    if (DraggedRadius(m_picks, centre, band)) {
        // The band is pinned to the centre's y and clamped to x ≥ centre.x, so the dragged
        // distance is just the horizontal offset.
        m_picks.MoveRubberBand(band->x < centre->x ? centre->x : band->x, centre->y);
    }
}

void KToolHeyebian::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    KPoint* centre = nullptr;
    KPoint* band = nullptr;
    if (!DraggedRadius(m_picks, centre, band) || !IsUsable() || !frame) {
        return;
    }
    KPreviewPen pen(dc, frame);
    const double d = KMath::Distance(centre->x, centre->y, band->x, band->y);
    DrawRadiusAndCircle(dc, *centre, *band, *centre, d);
    // The outer circle touches the inner one d left of the centre.
    DrawRadiusAndCircle(dc, *centre, *band, *band, 2 * d);
}

int KToolHeyebian::AddToDocument() {
    if (!IsUsable()) {
        return 1;
    }
    KPoint* click = nullptr;
    KPoint* band = nullptr;
    if (!DraggedRadius(m_picks, click, band)) {
        return 0;
    }
    // The width and the length both start at the dragged distance d.
    const double d = KMath::Distance(click->x, click->y, band->x, band->y);
    auto widthValue = std::make_unique<KData>("荷叶边宽度", kDataLength);
    auto lengthValue = std::make_unique<KData>("荷叶边长度", kDataLength);
    widthValue->InitValue(d, 1);
    lengthValue->InitValue(d, 1);
    if (!EditData(widthValue.get(), lengthValue.get())) {
        return 0;
    }
    const double l = lengthValue->GetValue();
    // The count comes from the entered values, not from d.
    const int n = TurnCount(widthValue->GetValue(), l);
    if (n == 0) {
        return 0;  // no spiral reaches the length: built as little as on cancel
    }
    KToolEdit edit(*this);
    KFrame* frame = KDocument::GetCurrFrame();
    KData* width = widthValue.release();  // the frame owns both values from here
    KData* length = lengthValue.release();
    frame->AddData(width);
    frame->AddData(length);

    // turns[0] is the full ring about the clicked centre, and each later record adds one
    // half-turn.
    std::vector<Turn> turns(static_cast<size_t>(n));
    Turn& first = turns[0];
    first.centre = new KPoint(click->x, click->y);
    // The centre gets an empty-point rule and is put at the front of both lists, so AddTo adds it
    // and its rule ahead of the four ring points.
    auto* centreRule = new KSourceEmptyPoint(first.centre);
    centreRule->Create();
    ControlPoints quadrants(first.centre, width, {kLeft, kMinus, kRight, kPlus}, 0.5);
    quadrants.points.insert(quadrants.points.begin(), first.centre);
    quadrants.rules.insert(quadrants.rules.begin(), centreRule);
    quadrants.AddTo(frame);
    // With the centre at index 0, the ring points sit at indices 1 to 4 in the order of the sides
    // passed: left, minus, right, plus.
    first.left = quadrants.points[1];
    first.minus = quadrants.points[2];
    first.right = quadrants.points[3];
    first.plus = quadrants.points[4];
    // The first ring's right point is the second centre that the odd records turn about.
    KPoint* second = first.right;
    for (int k = 1; k < n; ++k) {
        Turn& turn = turns[static_cast<size_t>(k)];
        const Turn& previous = turns[static_cast<size_t>(k - 1)];
        // The distance grows by half a width per record: k = 1 gives 1.0, k = 2 gives 1.5 and k =
        // 3 gives 2.0 times the width.
        const double factor = (k + 1) * 0.5;
        if (k % 2 == 1) {
            turn.kind = Turn::kAboutSecond;
            turn.centre = second;
            // A record about the second centre reuses the previous left point and makes new minus
            // and right points. A record about the first centre reuses the previous right point
            // and makes new left and plus points.
            turn.left = previous.left;
            const ControlPoints made(second, width, {kMinus, kRight}, factor);
            made.AddTo(frame);
            turn.minus = made.points[0];
            turn.right = made.points[1];
        } else {
            turn.kind = Turn::kAboutFirst;
            turn.centre = first.centre;
            turn.right = previous.right;
            const ControlPoints made(first.centre, width, {kLeft, kPlus}, factor);
            made.AddTo(frame);
            turn.left = made.points[0];
            turn.plus = made.points[1];
        }
    }

    // The first record adds the full ring, left back to left, as four quarters of five hidden
    // points each.
    SpiralList list;
    list.Key(first.left);
    list.Arc(frame, first.left, first.centre);
    list.Key(first.minus);
    list.Arc(frame, first.minus, first.centre);
    list.Key(first.right);
    list.Arc(frame, first.right, first.centre);
    list.Key(first.plus);
    list.Arc(frame, first.plus, first.centre);
    list.Key(first.left);
    // Each later record adds two quarters starting from the point it shares with the previous
    // record, so the key points join end to end.
    for (size_t k = 1; k < turns.size(); ++k) {
        const Turn& turn = turns[k];
        if (turn.kind == Turn::kAboutSecond) {
            list.Arc(frame, turn.left, turn.centre);
            list.Key(turn.minus);
            list.Arc(frame, turn.minus, turn.centre);
            list.Key(turn.right);
        } else {
            list.Arc(frame, turn.right, turn.centre);
            list.Key(turn.plus);
            list.Arc(frame, turn.plus, turn.centre);
            list.Key(turn.left);
        }
    }
    KNewCurve made = CreateCurvePolyline(list.points, list.types);
    made.rule->Create();
    KPolyline* spiral = made.AddTo(frame);

    double mx = 0;
    double my = 0;
    // MapLengthPoint places the measure point l along the spiral. Its rule is given the spiral,
    // the first left point as the start and the length value.
    spiral->MapLengthPoint(&mx, &my, l, 1);
    auto* lengthPoint = new KPoint(mx, my);  // the frame owns M and P with their rules
    auto* lengthRule = new KCurveMeasurePointSource(lengthPoint, spiral, first.left, length);
    frame->AddObject(lengthPoint);
    frame->AddSource(lengthRule);
    // The crossing point starts at M, and crossRule->Create places it from M and the spiral before
    // it is added.
    auto* crossPoint = new KPoint(mx, my);
    auto* crossRule = new KHeyeCurveParallelPointSource(crossPoint, lengthPoint, spiral);
    crossRule->Create();
    frame->AddPoint(crossPoint);
    frame->AddSource(crossRule);

    // The outline runs from the measure point, along the spiral part to the crossing point, and
    // back to the measure point. The straight closing line between the two points gets its own
    // line rule in the piece.
    KNewPiece piece("自动生成", frame, false);
    KPattern* pattern = piece.Piece();
    pattern->GetPatternInfo().SetCleanType(0);
    auto* closing = new KLine(mx, my, crossPoint->x, crossPoint->y);  // the piece owns it
    pattern->AddSource(new KLineSource(closing, lengthPoint, crossPoint));
    pattern->AddLine(closing);
    piece.Append(lengthPoint);
    piece.Append(piece.AddCurve(CreatePartLinkCopyCurve(frame, spiral, lengthPoint, crossPoint)));
    piece.Append(crossPoint);
    piece.Append(lengthPoint);
    piece.Finish(KNewPiece::kComputeOutline);
    piece.AddToLayer();

    // The mark line follows the spiral from the first left point to the measure point and takes
    // the spiral's line type. The pattern takes ownership before Create runs through the kept raw
    // pointer.
    auto markLine = std::make_unique<KFlagLineData>();
    markLine->GetDest().SetLineType(spiral->GetLineType());
    markLine->AddEntry(spiral, first.left, lengthPoint);
    KFlagLineData* mark = markLine.get();
    pattern->GetPatternData().AddFlagLineData(std::move(markLine));
    mark->Create();

    KDocument::RemoveAllSelObject();
    // The selection is cleared and AutoCreateAll runs before Done reports the selection change and
    // the new pattern.
    AutoCreateAll();
    edit.Done({SelectionChanged, PatternsAdded});
    return 1;
}
