/*
 * Turns the current digitized piece half a turn about one of its points. Mouse moves track the
 * point under the cursor in m_pCenter, and OnDraw previews each free point reflected through it as
 * 2c - p. A press on a point that passes CanMirror runs AddToDocument, which has the top layer
 * mirror the piece inside a KToolEdit, and Exit then clears the centre.
 */
#include "drafttools/digitized/ktoolparammirror.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/base/ktooledit.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"

KToolParamMirror::KToolParamMirror(KDocument* document, KScrollView* view)
    : KToolParamBase(document, view) {}

KToolParamMirror::~KToolParamMirror() = default;

bool KToolParamMirror::CanMirror() {
    const KFrame* frame = KDocument::GetCurrFrame();
    // The three checks run in order, and the first one that fails warns and stops the gesture.
    if (!IsDigitized(frame)) {
        Warn("非数字层,不能作数字镜像!", "镜像");
        return false;
    }
    if (!GetUnDigitObjectS(frame).empty()) {
        Warn("包含非数字化点或者已被参数化,不能作数字镜像!", "镜像");
        return false;
    }
    if (GetUnParamObjectS(frame).empty()) {
        Warn("无数字点,不能作数字镜像!", "镜像");
        return false;
    }
    return true;
}

void KToolParamMirror::Enter() { m_pCenter = nullptr; }

void KToolParamMirror::Exit() {
    m_pCenter = nullptr;
    Refresh(1);
}

// 1 only when there is no current frame.
int KToolParamMirror::IsIdeal() { return KDocument::GetCurrFrame() ? 0 : 1; }

void KToolParamMirror::OnLButtonDown(unsigned, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local) || !CanMirror()) {
        return;
    }
    // The centre is taken from the press point, not the last mouse move; a press beside the points
    // does nothing.
    if (KPoint* center = PointAt(world)) {
        m_pCenter = center;
        AddToDocument();
        Exit();
    }
}

void KToolParamMirror::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    SetIconCursor(m_pView->GetKDC(), world.x, world.y, KDocument::GetCurrFrame(),
                  KFrame::kFindPoint, nullptr);
    // Null when nothing is under the mouse, which hides the preview.
    m_pCenter = PointAt(world);
    Refresh(0);
}

int KToolParamMirror::AddToDocument() {
    KPattern* piece = CurrentPiece();
    KLayer* layer = KDocument::GetTopLayer();
    if (!m_pCenter || !piece || !layer) {
        // Returns 1 on every path, whether or not the piece was turned.
        return 1;
    }
    const bool turnGrading = AskTurnGrading(piece, "包含点放码数据,是否旋转放码数据!");
    // The centre's coordinates are copied before the edit starts, so the values handed to
    // MirrorPattern are fixed before the layer changes.
    const KPoint center = *m_pCenter;
    KToolEdit edit(*this);
    layer->MirrorPattern(piece, center.x, center.y, turnGrading);
    edit.Done({});
    return 1;
}

void KToolParamMirror::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    // The centre is looked up, as an undo may have replaced the layer.
    if (!frame || !m_pCenter || frame->FindPoint(m_pCenter) < 0) {
        return;
    }
    KPreviewPen pen(dc, frame);
    for (const KPoint* point : GetUnParamObjectS(frame)) {
        // Reflects each free point through the centre: with c = (10, 0) and p = (13, 4) the
        // preview point is (7, -4).
        dc->DrawPoint(2 * m_pCenter->x - point->x, 2 * m_pCenter->y - point->y, 0);
    }
}
