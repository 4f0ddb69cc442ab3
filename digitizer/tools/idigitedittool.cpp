/*
 * Adds mark lines, marks and a grain line with the puck to a piece already in the layer. The piece
 * is taken from the layer's selection when an empty run begins and is kept as a plain pointer.
 * CurrentPiece checks that pointer against the layer before each use and drops it, with the run,
 * once the layer has lost it. Finish turns a run of three or more points into a mark line on the
 * piece; End does the same for a leftover run and then forgets the piece.
 */
#include "digitizer/tools/idigitedittool.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/tools/idigitinputtool.h"
#include "digitizer/tools/kbasedoc.h"
#include "digitizer/tools/kbasemessage.h"
#include "digitizer/tools/kdigitfunctions.h"
#include "digitizer/tools/kdigiticons.h"

namespace F = KDigitFunction;

IDigitEditTool::~IDigitEditTool() = default;

KDPattern* IDigitEditTool::SelectedPiece() {
    KDLayer* layer = KBaseDoc::GetDLayer();
    return layer ? layer->GetSelectedDPattern() : nullptr;
}

KDPattern* IDigitEditTool::CurrentPiece() {
    if (!m_piece) return nullptr;
    KDLayer* layer = KBaseDoc::GetDLayer();
    if (!layer || layer->Find(m_piece) < 0) {
        m_piece = nullptr;
        m_trace.Clear();
        m_trace.SetState(KDigitTrace::kIdle);
    }
    return m_piece;
}

void IDigitEditTool::Enter() {
    m_trace.Clear();
    m_piece = nullptr;
    m_trace.SetState(KDigitTrace::kIdle);
}

void IDigitEditTool::Exit() {
    End();
}

void IDigitEditTool::OnMouseMove(unsigned, KDevicePoint, const KPoint&) {
    SetIconCursor(KDigitIcons::kCross);
}

void IDigitEditTool::DigitPress(long function, unsigned, const KPoint&, const KPoint& world) {
    const double x = world.x, y = world.y;
    // Runs before anything else, so a piece removed from the layer is dropped first.
    KDPattern* piece = CurrentPiece();
    if (m_trace.IgnoresWhileGrainWaits(function)) return;
    bool changed = true;
    switch (function) {
    case F::kCurvePoint:
    case F::kStraightPoint:
    case F::kFreePoint:
    case F::kNewPiece:
        // Only the first point of a run fixes the piece, so changing the selection mid-run does
        // not move the run to another piece.
        if (m_trace.IsEmpty()) {
            m_piece = SelectedPiece();
            // With no selected piece the press is ignored and nothing redraws.
            changed = m_piece != nullptr;
            if (changed) m_trace.Start(x, y);
        } else {
            changed = m_trace.PressPoint(function, x, y);
        }
        break;
    case F::kOuterMark:
    case F::kInnerMark:
        // A mark on an empty run goes to the selection; a run in progress keeps its own piece.
        changed = m_trace.PressMark(function, m_trace.IsEmpty() ? SelectedPiece() : piece, x, y);
        break;
    case F::kClose:
        changed = m_trace.GetCount() >= 3;
        if (changed) {
            m_trace.RepeatFirst();
            Finish();
        }
        break;
    case F::kCancel: m_trace.Cancel(); break;
    case F::kGrain:
        // A new grain starts on the selected piece; while its tail is awaited, the piece that took
        // the head is kept.
        if (m_trace.IsEmpty() && m_trace.GetState() != KDigitTrace::kGrainTail) {
            m_piece = SelectedPiece();
            changed = m_trace.PressGrain(m_piece, x, y) != 0;
        } else {
            changed = m_trace.PressGrain(piece, x, y) != 0;
        }
        break;
    case F::kFinishAll: End(); break;
    case F::kEnd: changed = Finish() != 0; break;
    default: changed = false;
    }
    if (changed) Refresh(1);
}

void IDigitEditTool::DigitMove(long, unsigned, const KPoint&, const KPoint& world) {
    IDigitInputTool::MoveDigitCursor(KBaseMessage::GetKDC(nullptr), world);
    if (m_trace.GetCount() > 1) {
        m_trace.MoveCursor(world.x, world.y);
        Refresh(1);
    }
}

int IDigitEditTool::Finish() {
    KDPattern* piece = CurrentPiece();
    // Requires a live piece, no grain waiting for its tail, and at least three points.
    if (!piece || m_trace.GetState() == KDigitTrace::kGrainTail || m_trace.GetCount() <= 2) {
        return 0;
    }
    m_trace.ToMarkLine(*piece);
    m_trace.SetState(KDigitTrace::kIdle);
    return 1;
}

int IDigitEditTool::End() {
    KDPattern* piece = CurrentPiece();
    if (!piece) return 0;
    // A grain waiting for its tail is abandoned rather than turned into a mark line.
    if (m_trace.GetState() != KDigitTrace::kGrainTail && m_trace.GetCount() > 2) {
        m_trace.ToMarkLine(*piece);
    }
    m_trace.Clear();
    m_piece = nullptr;
    m_trace.SetState(KDigitTrace::kIdle);
    return 1;
}

void IDigitEditTool::OnDraw(KDC* dc) {
    if (!dc) return;
    const int mode = dc->SetDrawMode(0);
    if (KDPattern* selected = SelectedPiece()) selected->DrawSelect(dc);
    // Called for its side effect: a piece gone from the layer drops the run before the run is
    // drawn.
    CurrentPiece();
    m_trace.Draw(dc);
    dc->SetDrawMode(mode);
}
