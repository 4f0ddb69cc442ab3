/*
 * Draws the graded sizes of the current piece and lets the user set or remove the piece's grading
 * base point, grading the piece again after each change. Most handlers act only when
 * CurrentGradingPiece finds a current piece with a coarse outline. Every base point change goes
 * through ChangeBasePoint, which saves an undo step, stores the point, marks the document modified
 * and calls CreateMark with asking on. OnDraw first draws the other visible pieces' graded
 * outlines when all pieces are shown and multi-size display is on, then the current piece's marks
 * and graded sizes.
 */
#include "drafttools/grading/ktoolautomark.h"

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "drafttools/base/kpreviewpen.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/ui/kprompt.h"

namespace {


// Colours repeat over the setting's palette: the size index is taken modulo kGradeColorCount, so
// with a count of 8, size 9 uses colour 1. Without a setting, the preview default colour is used.
KColorRef GradeColor(const KSystemSetting* setting, int size) {
    return setting ? setting->GradeColor[static_cast<size_t>(size % KSystemSetting::kGradeColorCount)]
                   : KPreviewPen::kDefaultColor;
}

// The coarse outline of each graded piece, size i in grading colour i.
void DrawGradedCoarse(KDC* dc, const KMarkData& marks, const KSystemSetting* setting) {
    for (int i = 0; i < marks.GetMarkEndingCount(); ++i) {
        KMarkEnding* size = marks.GetAtMarkEnding(i);
        if (!size) {
            continue;
        }
        // The pen scope holds size i's colour only for that size's draw call.
        KPenScope pen(dc, GradeColor(setting, i));
        size->Draw(dc, false, true, false, false, false);
    }
}

}  // namespace

KToolAutoMark::KToolAutoMark(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {
    // Enter is called from the constructor rather than left to the caller.
    Enter();
}

KPattern* KToolAutoMark::CurrentGradingPiece() {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    return piece && piece->GetCoarseOutline() ? piece : nullptr;
}

void KToolAutoMark::Exit() {
    Refresh(1);
}

bool KToolAutoMark::CreateMark(KPattern* piece, int, int ask) {
    KLayer* layer = m_pDocument ? m_pDocument->GetLayer() : nullptr;
    if (!piece || !layer) {
        return false;
    }
    KPatternGroup* group = layer->GetAtPatternGroup(layer->FindPatternGroup(piece));
    // Only a lock value of 1 counts as locked; the lock is cleared before grading so that the
    // user's choice holds.
    if (KCreateMark::IsLocked(layer, piece) == 1) {
        if (!ask || !KPrompt::Ask(kLockedQuestion, kLockedCaption)) {
            return false;
        }
        piece->GetMarkData().SetLocked(0);
    }
    // One walk over the data frame for all columns, and afterwards only what
    // the piece stands on is recomputed: grading put everything else back.
    KCreateMark::GradePiece(group, piece, nullptr, [this](int) { Refresh(1); });
    Refresh(1);
    return true;
}

int KToolAutoMark::Command(unsigned command, unsigned, int32_t) {
    // Commands 11 to 14 grade the current piece without asking, so a locked piece stays as it is.
    // Every command returns 1.
    if (command >= 11 && command <= 14) {
        CreateMark(CurrentGradingPiece(), 1, 0);
    }
    return 1;
}

KPoint* KToolAutoMark::PointAt(KPattern* piece, const KPoint& world) const {
    if (!m_pView) {
        return nullptr;
    }
    // Hit-testing uses the view's device context; without a view nothing is hit.
    return KPoint::Cast(piece->FindObject(m_pView->GetKDC(), world.x, world.y,
                                          KFrame::kFindPoint, nullptr));
}

void KToolAutoMark::ChangeBasePoint(KPattern* piece, KPoint* point) {
    // The undo step is saved before the base point changes, so one undo restores the old point
    // together with its grading.
    AutoUndoSave();
    piece->GetMarkData().SetBasePoint(point);
    if (m_pDocument) {
        m_pDocument->SetModifiedFlag(1);
    }
    CreateMark(piece, 1, 1);
    Refresh(1);
}

void KToolAutoMark::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable() || PATSelected(world)) {
        return;
    }
    KPattern* piece = CurrentGradingPiece();
    if (!piece) {
        return;
    }
    // A click that selected another piece is not also taken as a base point pick.
    if (KPoint* point = PointAt(piece, world)) {
        ChangeBasePoint(piece, point);
    }
}

void KToolAutoMark::OnRButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = IsUsable() ? CurrentGradingPiece() : nullptr;
    if (!piece) {
        return;
    }
    KPoint* point = PointAt(piece, world);
    // A right click removes the base point only when it hits that very point.
    if (point && point == piece->GetMarkData().GetBasePoint()) {
        ChangeBasePoint(piece, nullptr);
    }
}

int KToolAutoMark::Delete() {
    // Unlike the mouse handlers, Delete accepts a piece without a coarse outline, and it asks
    // before removing the point.
    KPattern* piece = IsUsable() ? dynamic_cast<KPattern*>(KDocument::GetCurrFrame()) : nullptr;
    if (piece && piece->GetMarkData().GetBasePoint() &&
        KPrompt::Ask(kDeleteQuestion, kDeleteCaption)) {
        ChangeBasePoint(piece, nullptr);
    }
    return 1;
}

void KToolAutoMark::OnLButtonDblClk(unsigned, KDevicePoint, KPoint) {
    auto* piece = IsUsable() ? dynamic_cast<KPattern*>(KDocument::GetCurrFrame()) : nullptr;
    const KPolygon* clean = piece ? piece->GetCleanOutline() : nullptr;
    // A double click needs a clean outline that has a source; otherwise it does nothing.
    if (!clean || !clean->GetSource()) {
        return;
    }
    // A piece without a sew structure gets one in its own undo step, and SewStructChanged is sent
    // before grading.
    if (!KSewCreate::IsSewedPAT(piece)) {
        AutoUndoSave();
        KSewCreate::CreateSewStructPAT(piece);
        // A layer without a selected group keeps the piece where it is.
        if (KPatternGroup* group = m_pDocument->GetLayer()->GetSelGroup()) {
            group->AddPattern(piece);
        }
        KCommand::SendCommand(SewStructChanged);
    }
    // Grading here asks before overriding a lock; the document is marked modified even when the
    // user declines.
    CreateMark(piece, 1, 1);
    m_pDocument->SetModifiedFlag(1);
    Refresh(1);
}

void KToolAutoMark::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = IsUsable() ? CurrentGradingPiece() : nullptr;
    if (!piece || !m_pView) {
        SetIconCursor(kCursorNothing);
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, piece, KFrame::kFindPoint, nullptr);
}

void KToolAutoMark::OnDraw(KDC* dc) {
    KPattern* piece = IsUsable() ? CurrentGradingPiece() : nullptr;
    if (!piece || !dc) {
        return;
    }
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    KLayer* layer = m_pDocument->GetLayer();
    // Each other piece is drawn in its own coordinates, which are restored when the scope ends.
    if (layer && KFrame::GetViewState() == kViewAllPieces && setting && setting->MultiSizeShow) {
        for (int i = 0; i < layer->GetPatternCount(); ++i) {
            KPattern* other = layer->GetAtPattern(i);
            if (!other || other == piece || !other->GetVisible() || !other->GetCoarseOutline()) {
                continue;
            }
            KCoordScope coordinates(dc, other->GetCoordinate());
            DrawGradedCoarse(dc, other->GetMarkData(), setting);
        }
    }
    KCoordScope coordinates(dc);
    KFrame::AttachCoord(dc, piece);
    const KMarkData& marks = piece->GetMarkData();
    const int method = marks.GetMarkMethod();
    // Methods 1 and 4 draw point marks and method 2 draws line marks; any other method draws no
    // marks.
    if (method == 1 || method == 4) {
        marks.DrawMPoint(dc);
    } else if (method == 2) {
        marks.DrawMLine(dc);
    }
    DrawGradedPieces(dc, marks, setting);
}

void KToolAutoMark::DrawGradedPieces(KDC* dc, const KMarkData& marks,
                                     const KSystemSetting* setting) {
    const KColorRef operation = setting ? setting->OperationColor : KPreviewPen::kDefaultColor;
    {
        KPenScope pen(dc, operation);
        KTextColorScope text(dc, operation);
        marks.DrawBasePoint(dc);
    }
    if (setting && setting->ShowCleanSeam) {
        KPenScope pen(dc, setting->CleanOutlineColor, KPen::kDot);
        for (int i = 0; i < marks.GetMarkEndingCount(); ++i) {
            if (KMarkEnding* size = marks.GetAtMarkEnding(i)) {
                size->Draw(dc, true, false, false, false, false);
            }
        }
    }
    DrawGradedCoarse(dc, marks, setting);
    KPenScope pen(dc, operation);
    KTextColorScope text(dc, operation);
    for (int i = 0; i < marks.GetMarkEndingCount(); ++i) {
        if (KMarkEnding* size = marks.GetAtMarkEnding(i)) {
            size->Draw(dc, false, false, true, true, true);
        }
    }
}
