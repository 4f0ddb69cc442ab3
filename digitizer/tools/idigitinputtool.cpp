/*
 * Digitizes one new piece with the puck. The first finished run becomes the piece, owned by the
 * tool, and each later run becomes a mark line on it; marks and a grain line attach through the
 * shared KDigitTrace. End finishes any leftover run and moves the piece into the layer. After that
 * the tool starts again from an empty run with no piece.
 */
#include "digitizer/tools/idigitinputtool.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/tools/kbasemessage.h"
#include "digitizer/tools/kbasewnd.h"
#include "digitizer/tools/kdigitfunctions.h"
#include "digitizer/tools/kdigiticons.h"

namespace F = KDigitFunction;

IDigitInputTool::~IDigitInputTool() = default;

void IDigitInputTool::Enter() {
    m_trace.Clear();
    m_piece.reset();
    m_trace.SetState(KDigitTrace::kIdle);
}

void IDigitInputTool::Exit() {
    End();
}

void IDigitInputTool::OnMouseMove(unsigned, KDevicePoint, const KPoint&) {
    SetIconCursor(KDigitIcons::kCross);
}

void IDigitInputTool::DigitPress(long function, unsigned, const KPoint&, const KPoint& world) {
    const double x = world.x, y = world.y;
    // Functions rejected while a grain waits for its tail do nothing and skip the redraw.
    if (m_trace.IgnoresWhileGrainWaits(function)) return;
    bool changed = true;
    switch (function) {
    case F::kCurvePoint:
    case F::kStraightPoint:
    case F::kFreePoint:
    case F::kNewPiece: changed = m_trace.PressPoint(function, x, y); break;
    case F::kOuterMark:
    // Before the piece exists, marks are given a null piece.
    case F::kInnerMark: changed = m_trace.PressMark(function, m_piece.get(), x, y); break;
    case F::kClose:
        // Needs three points; repeating the first gives four, enough for Finish to make a piece.
        changed = m_trace.GetCount() >= 3;
        if (changed) {
            m_trace.RepeatFirst();
            Finish();
        }
        break;
    case F::kCancel: Cancel(); break;
    case F::kGrain: changed = m_trace.PressGrain(m_piece.get(), x, y) != 0; break;
    case F::kFinishAll: End(); break;
    case F::kEnd: changed = Finish() != 0; break;
    default: changed = false;
    }
    if (changed) Refresh(1);
}

void IDigitInputTool::DigitMove(long, unsigned, const KPoint&, const KPoint& world) {
    MoveDigitCursor(KBaseMessage::GetKDC(nullptr), world);
    if (m_trace.GetCount() > 1) {
        m_trace.MoveCursor(world.x, world.y);
        Refresh(1);
    }
}

// Static so the other puck tools share it: maps the world point to client pixels and puts the
// screen cursor there, and does nothing without a window or device context.
void IDigitInputTool::MoveDigitCursor(KDC* dc, const KPoint& world) {
    KBaseWnd* wnd = KBaseMessage::GetWnd();
    if (!wnd || !dc) return;
    KDevicePoint client;
    dc->LPtoDP(&client, &world, 1);
    wnd->SetScreenCursor(client);
}

int IDigitInputTool::Finish() {
    // Nothing finishes while a grain lacks its tail, and the run is kept.
    if (m_trace.GetState() == KDigitTrace::kGrainTail) return 0;
    if (m_piece) {
        // Three points make a mark line on an existing piece; a new piece needs four, as a closed
        // triangle has with its first point repeated.
        if (m_trace.GetCount() < 3) return 0;
        m_trace.ToMarkLine(*m_piece);
    } else {
        if (m_trace.GetCount() < 4) return 0;
        m_piece = m_trace.ToPiece();
    }
    m_trace.SetState(KDigitTrace::kIdle);
    return 1;
}

int IDigitInputTool::End() {
    if (m_trace.GetState() != KDigitTrace::kGrainTail) {
        if (m_piece && m_trace.GetCount() > 2) {
            m_trace.ToMarkLine(*m_piece);
        } else if (!m_piece && m_trace.GetCount() >= 4) {
            m_piece = m_trace.ToPiece();
        }
    }
    m_trace.Clear();
    // Ownership of the piece moves to the layer, and the tool is left with no piece.
    KDigitTrace::PutIntoLayer(std::move(m_piece));
    m_piece.reset();
    m_trace.SetState(KDigitTrace::kIdle);
    return 1;
}

int IDigitInputTool::Cancel() {
    m_trace.Cancel();
    return 1;
}

void IDigitInputTool::OnDraw(KDC* dc) {
    if (!dc) return;
    const int mode = dc->SetDrawMode(0);
    if (m_piece) m_piece->Draw(dc);
    m_trace.Draw(dc);
    dc->SetDrawMode(mode);
}
