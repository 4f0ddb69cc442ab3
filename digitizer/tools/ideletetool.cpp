/*
 * Deletes a picked object of the selected piece in two clicks. The first click stores the piece
 * and the object under the pointer, and the second click anywhere asks and then deletes.
 * GetPending checks the stored pair against the layer before each use and forgets it once the
 * layer or piece no longer holds it, so OnDraw and the second click never follow a dropped
 * pointer. Mouse moves only choose the cursor icon from the kind of object under the pointer.
 */
#include "digitizer/tools/ideletetool.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdline.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpens.h"
#include "digitizer/tools/kbasedoc.h"
#include "digitizer/tools/kbasemessage.h"
#include "digitizer/tools/kdigiticons.h"
#include "platform/ui/kprompt.h"

namespace {

constexpr int kDeletePenWidth = 3;

KDPattern* SelectedPiece() {
    KDLayer* layer = KBaseDoc::GetDLayer();
    return layer ? layer->GetSelectedDPattern() : nullptr;
}

// Whether the piece still holds the object.
bool Holds(KDPattern& piece, const KObject* object) {
    // Checks the piece itself, its grain line and whatever FindInnerFlag, FindOuterFlag or
    // FindFlagLine finds; any other object counts as gone.
    return object == &piece || object == piece.GetSiLiuLine() ||
           piece.FindInnerFlag(object) >= 0 || piece.FindOuterFlag(object) >= 0 ||
           piece.FindFlagLine(object) >= 0;
}

}  // namespace

IDeleteTool::~IDeleteTool() = default;

void IDeleteTool::Clear() {
    m_piece = nullptr;
    m_object = nullptr;
}

void IDeleteTool::Enter() {
    Clear();
}

void IDeleteTool::Exit() {
    Clear();
}

KObject* IDeleteTool::GetPending() {
    KDLayer* layer = KBaseDoc::GetDLayer();
    // The layer is checked first, so Holds never dereferences a piece that was removed from it.
    if (m_piece && (!layer || layer->Find(m_piece) < 0 || !Holds(*m_piece, m_object))) Clear();
    return m_object;
}

void IDeleteTool::OnLButtonDown(unsigned, KDevicePoint, const KPoint& world) {
    if (!IsUsable()) return;
    if (GetPending()) {
        // The pair is cleared whether the answer is yes or no, so a refused deletion needs a fresh
        // pick.
        if (KPrompt::Ask("确实需要删除吗?")) {
            KBaseDoc::GetDLayer()->DeleteObject(m_piece, m_object);
        }
        Clear();
        Refresh(1);
        return;
    }
    KDPattern* piece = SelectedPiece();
    KDC* dc = KBaseMessage::GetKDC(nullptr);
    if (!piece || !dc) return;
    // Picking only redraws with Refresh(0); OnDraw shows the pending object in red.
    if (KObject* hit = piece->FindObject(dc, world.x, world.y)) {
        m_piece = piece;
        m_object = hit;
        Refresh(0);
    }
}

void IDeleteTool::OnMouseMove(unsigned, KDevicePoint, const KPoint& world) {
    if (!IsUsable()) return;
    KDPattern* piece = SelectedPiece();
    KDC* dc = KBaseMessage::GetKDC(nullptr);
    const KObject* hit = piece && dc ? piece->FindObject(dc, world.x, world.y) : nullptr;
    unsigned icon = KDigitIcons::kCross;
    // No hit counts as ID 0 and keeps the cross, as does any ID outside 1 to 5.
    switch (hit ? hit->GetObjectID() : 0) {
    case 1: icon = KDigitIcons::kMarkPoint; break;
    case 2: icon = KDigitIcons::kGrainLine; break;
    case 3:
    case 4: icon = KDigitIcons::kMarkLine; break;
    case 5: icon = KDigitIcons::kPiece; break;
    default: break;
    }
    SetIconCursor(icon);
}

void IDeleteTool::OnRButtonDown(unsigned, KDevicePoint, const KPoint&) {
    Clear();
    Refresh(1);
}

void IDeleteTool::OnDraw(KDC* dc) {
    if (!dc) return;
    if (KDPattern* piece = SelectedPiece()) piece->Draw(dc);
    if (KObject* pending = GetPending()) {
        // The old pen is restored so the three-wide red pen does not carry into later drawing.
        const KPen old = dc->SelectObject(KPen{KPen::kSolid, kDeletePenWidth, KRgb(255, 0, 0)});
        pending->DrawDelete(dc);
        dc->SelectObject(old);
    }
}
