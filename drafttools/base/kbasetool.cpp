/*
 * Common ground for drawing tools: a document and a view, either of which may be missing. It
 * covers checks for usability, repainting, a click entry that may switch the current piece before
 * a tool acts, conversion into the current frame's coordinates, cursor choice from what lies under
 * the pointer, and thin wrappers for editing, recreating, undo and the clipboard. The last cursor
 * id lives in one process-wide variable shared by every tool.
 */
#include "drafttools/base/kbasetool.h"

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/values/kclipboard.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"

namespace {
// The cursor memory is process-wide, as the cursor is.
unsigned g_lastCursor = 0;
}  // namespace

KBaseTool::KBaseTool(KDocument* document, KScrollView* view)
    : m_pDocument(document), m_pView(view) {}

// The tool does not own the document or the view; clearing the pointers only drops its references.
KBaseTool::~KBaseTool() {
    m_pDocument = nullptr;
    m_pView = nullptr;
}

bool KBaseTool::HasWindow() const { return m_pView && m_pView->HasWindow(); }

void KBaseTool::FocusView() {
    if (m_pView) {
        m_pView->SetFocus();
    }
}

// A tool is usable only with a document, a view that has a window, and a current frame.
int KBaseTool::IsUsable() {
    return m_pDocument && HasWindow() && KDocument::GetCurrFrame() ? 1 : 0;
}

// A nonzero bAll erases the background at once; otherwise the erase is deferred.
void KBaseTool::Refresh(int bAll) {
    if (!HasWindow()) {
        return;
    }
    if (bAll) {
        m_pView->EraseBkgnd(nullptr);
    } else {
        m_pView->DelayEraseBkgnd(0);
    }
}

// Acts only in ideal mode with all pieces shown. Pieces are tested in layer order, and the first
// visible one whose outline holds the point wins. When that piece is already current, false lets
// the tool go on; otherwise the click selects it, notifies the host, repaints and is consumed.
bool KBaseTool::PATSelected(KPoint point) {
    KLayer* layer = m_pDocument ? m_pDocument->GetLayer() : nullptr;
    if (!IsIdeal() || KFrame::GetViewState() != kViewAllPieces || !layer || !m_pView) {
        return false;
    }
    KDC* dc = m_pView->GetKDC();
    for (int i = 0; i < layer->GetPatternCount(); ++i) {
        KPattern* piece = layer->GetAtPattern(i);
        const KPolygon* outline = piece ? piece->GetCleanOutline() : nullptr;
        if (!outline || !piece->GetVisible()) {
            continue;
        }
        // Fresh copies for each piece, because GToL converts in place into that piece's
        // coordinates.
        double x = point.x;
        double y = point.y;
        piece->GToL(dc, x, y);
        if (outline->PtIsIn(x, y) <= 0) {
            continue;
        }
        if (piece == KDocument::GetCurrFrame()) {
            return false;
        }
        layer->SetSelFrame(piece);
        KCommand::SendCommand(CurrPatternChanged);
        Refresh(1);
        return true;
    }
    return false;
}

// False when the tool cannot act or the click only switched pieces; otherwise local receives the
// point in the current frame.
bool KBaseTool::BeginClick(const KPoint& world, KPoint& local) {
    if (!IsUsable() || PATSelected(world)) {
        return false;
    }
    local = ToFrame(world);
    return true;
}

KPoint KBaseTool::ToFrame(const KPoint& world) const {
    KPoint local(world.x, world.y);
    if (m_pView) {
        KFrame::VGToL(KDocument::GetCurrFrame(), m_pView->GetKDC(), local.x, local.y);
    }
    return local;
}

unsigned KBaseTool::SetIconCursor(unsigned id) {
    g_lastCursor = id;
    KUiService::Current().SetCursorId(id);
    return id;
}

unsigned KBaseTool::GetLastIconCursor() { return g_lastCursor; }

// A free point of a curve's KCurveSource rule, within kFreePointTolerance, takes priority over any
// object found. The object ids 1 to 5 each map to a cursor, and any other id, or no object at all,
// gives kCursorNothing.
unsigned KBaseTool::SetIconCursor(KDC* dc, double x, double y, KFrame* frame, long mask,
                                  KPolyline* curve) {
    if (curve && curve->GetSource() &&
        curve->GetSource()->GetSourceID() == KCurveSource::kSourceID) {
        const auto* rule = static_cast<const KCurveSource*>(curve->GetSource());
        double lx = x;
        double ly = y;
        KFrame::VGToL(frame, dc, lx, ly);
        for (int i = 0; i < rule->GetPointSize(); ++i) {
            const KPoint* point = rule->GetAtPoint(i);
            if (point && rule->IsFreePoint(i) && point->PtIsOn(dc, lx, ly, kFreePointTolerance)) {
                return SetIconCursor(kCursorPoint);
            }
        }
    }
    const KObject* found = frame ? frame->FindObject(dc, x, y, mask, nullptr) : nullptr;
    unsigned id = kCursorNothing;
    switch (found ? found->GetObjectID() : 0) {
    case 1: id = kCursorPoint; break;
    case 2: id = kCursorLine; break;
    case 3: id = kCursorPolyline; break;
    case 4: id = kCursorPolygon; break;
    case 5: id = kCursorComline; break;
    default: break;
    }
    return SetIconCursor(id);
}

// Returns 0 without opening any editor when both arguments are null.
int KBaseTool::EditData(KData* first, KData* second) {
    if (!first && !second) {
        return 0;
    }
    return KUiService::Current().EditData(first, second);
}

void KBaseTool::AutoCreateAll() {
    if (m_pDocument) {
        KDocument::CreateAll(nullptr);
    }
}

// An undo step is added only when the view has a window.
void KBaseTool::AutoUndoSave() {
    if (HasWindow()) {
        KUndoManage::AddTail();
    }
}

// Open, empty and close run in that order so the clipboard is not left open.
void KBaseTool::EmptyClipBoard() {
    KClipBoard* clipboard = KGlobalData::GetClipBoard();
    clipboard->OpenClipBoard();
    clipboard->EmptyData();
    clipboard->CloseClipBoard();
}
