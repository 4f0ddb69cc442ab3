/*
 * Runs the grading workflow from puck presses, split by m_mode into tracing (modes 1 and 2) and
 * positions (mode 3). While tracing, presses go to the shared KDigitTrace run. Finish turns the
 * first closed run into the mode's piece and later runs into its mark lines, and End moves to the
 * next mode once that piece exists. In mode 3 each run from A's current grading point to B's
 * becomes a KDData record of offsets on A. Settle, called from Enter and Exit, puts any remaining
 * A into the layer and clears B and the run.
 */
#include "digitizer/tools/idigdoubleinputtool.h"

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "digitizer/piece/kddata.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/tools/idigitinputtool.h"
#include "digitizer/tools/kbasemessage.h"
#include "digitizer/tools/kdigitfunctions.h"
#include "digitizer/tools/kdigiticons.h"

namespace F = KDigitFunction;

IDigDoubleInputTool::~IDigDoubleInputTool() = default;

void IDigDoubleInputTool::Enter() {
    // Exit settled whatever the last visit left.
    Settle();
    m_trace.SetState(KDigitTrace::kConstructed);
    m_mode = kBase;
}

void IDigDoubleInputTool::Exit() {
    End();
    Settle();
}

void IDigDoubleInputTool::Settle() {
    // When A and B are both complete in mode 3, End grades them instead of A going in ungraded.
    if (m_mode == kPositions && m_a && m_b) {
        End();
        return;
    }
    m_trace.Clear();
    // A lone A goes into the layer ungraded, and the resets drop B.
    KDigitTrace::PutIntoLayer(std::move(m_a));
    m_a.reset();
    m_b.reset();
    m_trace.SetState(KDigitTrace::kIdle);
    m_mode = kBase;
}

void IDigDoubleInputTool::OnMouseMove(unsigned, KDevicePoint, const KPoint&) {
    SetIconCursor(KDigitIcons::kCross);
}

void IDigDoubleInputTool::DigitMove(long, unsigned, const KPoint&, const KPoint& world) {
    IDigitInputTool::MoveDigitCursor(KBaseMessage::GetKDC(nullptr), world);
    // With fewer than two points there is no cursor segment to follow.
    if (m_trace.GetCount() > 1) {
        m_trace.MoveCursor(world.x, world.y);
        Refresh(1);
    }
}

void IDigDoubleInputTool::DigitPress(long function, unsigned, const KPoint&, const KPoint& world) {
    if (m_mode == kPositions) {
        PressPositions(function, world.x, world.y);
    } else {
        PressTracing(function, world.x, world.y);
    }
}

void IDigDoubleInputTool::PressTracing(long function, double x, double y) {
    // Presses rejected by IgnoresWhileGrainWaits change nothing and skip the redraw.
    if (m_trace.IgnoresWhileGrainWaits(function)) return;
    KDPattern* piece = Piece().get();
    bool changed = true;
    switch (function) {
    case F::kCurvePoint:
    case F::kStraightPoint:
    case F::kFreePoint:
    case F::kNewPiece: changed = m_trace.PressPoint(function, x, y); break;
    case F::kOuterMark:
    case F::kInnerMark: changed = m_trace.PressMark(function, piece, x, y); break;
    case F::kClose:
        // Close needs three points; repeating the first makes four, enough for Finish to make a
        // new piece.
        changed = m_trace.GetCount() >= 3;
        if (changed) {
            m_trace.RepeatFirst();
            Finish();
        }
        break;
    case F::kCancel: m_trace.Cancel(); break;
    case F::kGrain:
        if (m_trace.PressGrain(piece, x, y) != 0) break;
        // A piece with a run: the run ends and the positions follow.
        changed = piece && !m_trace.IsEmpty() && Finish() == 1;
        if (changed) m_mode = kPositions;
        break;
    case F::kStartGrading:
        // Finish must succeed before the jump to mode 3; PressPositions still records nothing
        // until both A and B exist.
        changed = Finish() == 1;
        if (changed) m_mode = kPositions;
        break;
    case F::kFinishAll: End(); break;
    case F::kEnd: Finish(); break;
    default: changed = false;
    }
    if (changed) Refresh(1);
}

void IDigDoubleInputTool::PressPositions(long function, double x, double y) {
    if (!m_a || !m_b) return;
    switch (function) {
    case F::kCurvePoint:
    case F::kStraightPoint:
        // The first press starts the run; later ones go before the run's cursor point, so the
        // cursor stays last.
        if (m_trace.IsEmpty()) {
            m_trace.Start(x, y);
        } else {
            m_trace.AddBeforeCursor(x, y, 0);
        }
        break;
    case F::kEndGrading:
    case F::kEnd: Finish(); break;
    case F::kCancel: m_trace.Cancel(); break;
    case F::kFinishAll: End(); break;
    // Unknown functions return here and skip the redraw.
    default: return;
    }
    Refresh(1);
}

bool IDigDoubleInputTool::MakeRecord() {
    const int i = m_a->GetCurrMarkPointIndex();
    KDPoint* p = m_a->GetAtMarkPoint(i);
    const KDPoint* q = m_b->GetAtMarkPoint(i);
    if (!p || !q) return false;
    auto data = std::make_unique<KDData>(p);
    const int n = m_trace.GetCount();
    if (n < 2) {
        data->Add(q->x - p->x, q->y - p->y);
    } else {
        double x = p->x, y = p->y;
        // The run's last point is left out because PressPositions adds each press before it.
        // Example: p (0,0), run (1,0),(2,1),(3,3), q (4,2) gives offsets (1,0), (1,1), then (2,1)
        // to q.
        for (int k = 0; k + 1 < n; ++k) {
            const KDPoint* next = m_trace.GetAtPoint(k);
            data->Add(next->x - x, next->y - y);
            x = next->x;
            y = next->y;
        }
        data->Add(q->x - x, q->y - y);
    }
    m_a->AddDigitData(std::move(data));
    return true;
}

int IDigDoubleInputTool::Finish() {
    if (m_mode == kPositions) {
        if (m_a && m_b) {
            // A moves to its next grading point only when a record was made; either way the run is
            // cleared for the next point.
            if (MakeRecord()) m_a->MoveNextMarkPoint();
            m_trace.Clear();
            return 1;
        }
        m_trace.Clear();
        m_trace.SetState(KDigitTrace::kIdle);
        return 1;
    }
    // A grain still waiting for its tail blocks finishing.
    if (m_trace.GetState() == KDigitTrace::kGrainTail) return 0;
    std::unique_ptr<KDPattern>& piece = Piece();
    if (piece) {
        // On an existing piece, three or more points make a mark line; without a piece, four or
        // more make the piece.
        if (m_trace.GetCount() <= 2) return 0;
        m_trace.ToMarkLine(*piece);
    } else {
        if (m_trace.GetCount() <= 3) return 0;
        piece = m_trace.ToPiece();
    }
    m_trace.SetState(KDigitTrace::kIdle);
    return 1;
}

int IDigDoubleInputTool::End() {
    // In the tracing modes End moves on only when pieces exist: A leads to mode 2, and A with B
    // leads to mode 3; otherwise the mode stays.
    if (m_mode == kBase || m_mode == kOther) {
        Finish();
        m_trace.Clear();
        m_trace.SetState(KDigitTrace::kIdle);
        if (m_mode == kBase && m_a) {
            m_mode = kOther;
        } else if (m_mode == kOther && m_a && m_b) {
            m_mode = kPositions;
        }
        return 1;
    }
    if (!m_a || !m_b) {
        m_trace.Clear();
        m_trace.SetState(KDigitTrace::kIdle);
        m_mode = kBase;
        return 0;
    }
    // An unfinished run of two or more points still makes a record for the current grading point.
    if (m_trace.GetCount() >= 2) MakeRecord();
    m_trace.Clear();
    // Each grading point not yet marked that B also has gets one straight offset from A's point to
    // B's, so points skipped in mode 3 are still graded.
    for (int i = 0; i < m_a->GetMarkPointCount(); ++i) {
        KDPoint* p = m_a->GetAtMarkPoint(i);
        const KDPoint* q = m_b->GetAtMarkPoint(i);
        if (m_a->IsMarked(i) || !q) continue;
        auto data = std::make_unique<KDData>(p);
        data->Add(q->x - p->x, q->y - p->y);
        m_a->AddDigitData(std::move(data));
    }
    // A moves into the layer, B is discarded and the tool returns to mode 1.
    KDigitTrace::PutIntoLayer(std::move(m_a));
    m_a.reset();
    m_b.reset();
    m_trace.SetState(KDigitTrace::kIdle);
    m_mode = kBase;
    return 1;
}

void IDigDoubleInputTool::OnDraw(KDC* dc) {
    if (!dc) return;
    const int mode = dc->SetDrawMode(0);
    if (m_a) m_a->Draw(dc);
    if (m_b) m_b->Draw(dc);
    // Outside mode 3 the trace draws its own run. In mode 3 the current point's path is drawn
    // dotted red from A's point through every run point to B's, with an arrow at B.
    if (m_mode != kPositions) {
        m_trace.Draw(dc);
    } else if (m_a && m_b) {
        const int i = m_a->GetCurrMarkPointIndex();
        const KDPoint* p = m_a->GetAtMarkPoint(i);
        const KDPoint* q = m_b->GetAtMarkPoint(i);
        if (p && q) {
            const KPen old = dc->SelectObject(KPen{KPen::kDot, 1, KRgb(255, 0, 0)});
            double x = p->x, y = p->y;
            for (int k = 0; k < m_trace.GetCount(); ++k) {
                const KDPoint* next = m_trace.GetAtPoint(k);
                dc->DrawLine(x, y, next->x, next->y, 0, 0);
                x = next->x;
                y = next->y;
            }
            dc->DrawLine(x, y, q->x, q->y, 0, KDC::kCapArrow);
            dc->SelectObject(old);
        }
    }
    dc->SetDrawMode(mode);
}
