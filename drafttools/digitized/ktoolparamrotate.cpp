/*
 * Rotates the current piece in a press sequence. The pick list counts the rubber-band point as
 * well: a point pick gives [centre, rubber] (count 2), and a line gives [centre, reference 1,
 * rubber] (count 3). Further presses insert picks before the rubber point. When the count reaches
 * 4, AddToDocument turns the piece about the centre, and Exit clears the picks. OnDraw shows the
 * reference lines, the angle arc and the rotated digitized points, using the same snapping as
 * AddToDocument.
 */
#include "drafttools/digitized/ktoolparamrotate.h"

#include <memory>

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/drafting/kcurvetoolhelpers.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"

KToolParamRotate::KToolParamRotate(KDocument* document, KScrollView* view)
    : KToolParamSnapTool(document, view) {}

KToolParamRotate::~KToolParamRotate() = default;

bool KToolParamRotate::CanRotate() {
    return CheckDigitizedAsking("非数字层,不能作数字旋转!", "无数字点,不能作数字旋转!",
                                "已经做过参数化,是否旋转剩余数字化点?", "旋转");
}

void KToolParamRotate::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    switch (m_arrObject.Count()) {
        case 0: {
            // The digitized check runs only at the first press of a sequence.
            if (!CanRotate()) {
                return;
            }
            // A line is searched only when no point lies under the press, so a point on a line
            // wins over the line.
            const KLine* line = PointAt(world)
                                    ? nullptr
                                    : KDocument::GetCurrFrame()->FindLine(
                                          m_pView->GetKDC(), world.x, world.y, kPickTolerance);
            if (line) {
                // On a tie the x1 end is taken. For the line (0,0)-(10,0) pressed at (3,1), the
                // centre is (0,0) and reference 1 is (10,0).
                const bool firstNearer = KMath::Distance(line->x1, line->y1, local.x, local.y) <=
                                         KMath::Distance(line->x2, line->y2, local.x, local.y);
                KPoint ends[] = {KPoint(line->x1, line->y1), KPoint(line->x2, line->y2)};
                m_arrObject.AddTemporary(std::make_unique<KPoint>(ends[firstNearer ? 0 : 1]));
                m_arrObject.AddTemporary(std::make_unique<KPoint>(ends[firstNearer ? 1 : 0]));
            } else {
                AddPick(world, local);
            }
            m_arrObject.StartRubberBand(local.x, local.y);
            break;
        }
        // [centre, rubber] becomes [centre, reference 1, rubber].
        case 2:
            AddPick(world, local);
            break;
        // Reference 2 makes count 4. Exit runs even when AddToDocument returns 0, so a cancelled
        // dialog also drops the picks.
        case 3:
            AddPick(world, local);
            AddToDocument();
            Exit();
            break;
        // Any other count leaves the press without effect.
        default:
            break;
    }
}

int KToolParamRotate::AddToDocument() {
    KPattern* piece = CurrentPiece();
    KLayer* layer = KDocument::GetTopLayer();
    const KPoint* center = m_arrObject.AtAs<KPoint>(0);
    const KPoint* first = m_arrObject.AtAs<KPoint>(1);
    const KPoint* second = m_arrObject.AtAs<KPoint>(2);
    // Incomplete picks return 1; only a cancelled dialog returns 0.
    if (m_arrObject.Count() != 4 || !piece || !layer || !center || !first || !second) {
        return 1;
    }
    double x = second->x;
    double y = second->y;
    double angle = 0;
    if (m_bSnap) {
        // Only reference 2's direction from the centre is snapped; reference 1 stays as picked.
        SnapDirection(x, y, center->x, center->y, x, y);
        angle = KMath::Angle(center->x, center->y, first->x, first->y, x, y);
    } else {
        KData value("旋转角度", kDataAngle);
        // The dialog starts from the picked angle, and its value is read back through
        // KMath::Radian.
        value.InitValue(KMath::Angle(KMath::Angle(center->x, center->y, first->x, first->y, x, y)),
                        1);
        if (!EditData(&value, nullptr)) {
            return 0;
        }
        angle = KMath::Radian(value.GetValue());
    }
    // An exact zero, for example both references on one ray from the centre, changes nothing and
    // opens no edit.
    if (angle == 0) {
        return 1;
    }
    // The grading question is asked before the edit is opened.
    const bool turnGrading = AskTurnGrading(piece, "包含点放码数据,是否旋转放码数据!");
    KToolEdit edit(*this);
    layer->RotatePattern(piece, center->x, center->y, angle, turnGrading);
    edit.Done({});
    return 1;
}

void KToolParamRotate::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    const KPoint* center = m_arrObject.AtAs<KPoint>(0);
    KPoint* rubber = m_arrObject.RubberBand();
    if (!IsUsable() || !frame || !center || !rubber) {
        return;
    }
    KPreviewPen pen(dc, frame);
    // Count 2 means only the centre is fixed, so one line to the rubber point is drawn.
    if (m_arrObject.Count() == 2) {
        dc->DrawLine(center->x, center->y, rubber->x, rubber->y, 0, 2);
        return;
    }
    const KPoint* first = m_arrObject.AtAs<KPoint>(1);
    if (m_arrObject.Count() != 3 || !first) {
        return;
    }
    if (m_bSnap) {
        // Snapping writes into the rubber point itself; the next mouse move places it again.
        SnapDirection(rubber->x, rubber->y, center->x, center->y, rubber->x, rubber->y);
    }
    dc->DrawLine(center->x, center->y, first->x, first->y, 0, 2);
    dc->DrawLine(center->x, center->y, rubber->x, rubber->y, 0, 2);
    KFormula::DrawTextCircle(dc, center->x, center->y, first->x, first->y, rubber->x, rubber->y, 0,
                             2);
    const double angle =
        KMath::Angle(center->x, center->y, first->x, first->y, rubber->x, rubber->y);
    // The preview shows each point from GetUnParamObjectS at the position KMath::Rotate gives it;
    // the frame's points are not changed.
    for (const KPoint* point : GetUnParamObjectS(frame)) {
        double x = 0;
        double y = 0;
        KMath::Rotate(x, y, point->x, point->y, center->x, center->y, angle);
        dc->DrawPoint(x, y, 0);
    }
}
