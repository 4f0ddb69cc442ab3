/*
 * Records a piece being digitized as a run held in three parallel vectors (point, curve kind and
 * mark) that share one index. m_owned owns the points the run made until HandOver moves them into
 * a piece. In a non-empty run the last entry is the cursor point, which MoveCursor drags after the
 * puck and which new points go in front of. The Press methods turn puck presses into entries,
 * ToPiece and ToMarkLine build from the run and hand it over, and m_state is kGrainTail between
 * the two grain presses.
 */
#include "digitizer/tools/kdigittrace.h"

#include <algorithm>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpolyline.h"
#include "digitizer/piece/kdcurve.h"
#include "digitizer/piece/kdline.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpens.h"
#include "digitizer/piece/kdpoint.h"
#include "digitizer/tools/kbasedoc.h"
#include "digitizer/tools/kbasemessage.h"
#include "digitizer/tools/kdigitfunctions.h"

KDigitTrace::~KDigitTrace() {
    Clear();
}

KDPoint* KDigitTrace::NewPoint(double x, double y) {
    m_owned.push_back(std::make_unique<KDPoint>(x, y));
    return m_owned.back().get();
}

void KDigitTrace::Insert(int index, KDPoint* point, double kind, int mark) {
    m_points.insert(m_points.begin() + index, point);
    m_kinds.insert(m_kinds.begin() + index, kind);
    m_marks.insert(m_marks.begin() + index, mark);
}

void KDigitTrace::Erase(int index) {
    KDPoint* point = m_points[index];
    m_points.erase(m_points.begin() + index);
    m_kinds.erase(m_kinds.begin() + index);
    m_marks.erase(m_marks.begin() + index);
    // A closed run holds its first point twice.
    if (std::find(m_points.begin(), m_points.end(), point) != m_points.end()) return;
    // Only the last reference frees the point, so removing one copy of a repeated point keeps the
    // other valid.
    std::erase_if(m_owned, [point](const auto& owned) { return owned.get() == point; });
}

// These are the first traced point and the cursor point at one place, so a started run counts 2.
void KDigitTrace::Start(double x, double y) {
    Insert(GetCount(), NewPoint(x, y), KDCurve::kCorner, 0);
    Insert(GetCount(), NewPoint(x, y), KDCurve::kCorner, 0);
}

void KDigitTrace::AddBeforeCursor(double x, double y, double kind) {
    if (IsEmpty()) return;
    // Inserting at count - 1 keeps the cursor last: [A, cursor] becomes [A, B, cursor].
    Insert(GetCount() - 1, NewPoint(x, y), kind, 0);
}

void KDigitTrace::RepeatFirst() {
    if (IsEmpty()) return;
    // The first point's own pointer goes in again, hence the reference check in Erase.
    Insert(GetCount() - 1, m_points.front(), KDCurve::kCorner, 0);
}

void KDigitTrace::SetLastMark(int mark) {
    // Count - 2 is the last traced point, which in a just-started run is the start point.
    if (GetCount() >= 2) m_marks[GetCount() - 2] = mark;
}

void KDigitTrace::MoveCursor(double x, double y) {
    if (IsEmpty()) return;
    m_points.back()->x = x;
    m_points.back()->y = y;
}

void KDigitTrace::Cancel() {
    if (IsEmpty()) return;
    // With only the start and the cursor left, the run goes and the state returns to kIdle, which
    // also ends a grain wait. Otherwise the last traced point goes: [A, B, cursor] becomes [A,
    // cursor].
    if (GetCount() <= 2) {
        Clear();
        m_state = kIdle;
        return;
    }
    Erase(GetCount() - 2);
}

void KDigitTrace::Clear() {
    m_points.clear();
    m_kinds.clear();
    m_marks.clear();
    m_owned.clear();
}

bool KDigitTrace::IgnoresWhileGrainWaits(long function) const {
    return m_state == kGrainTail && function != KDigitFunction::kCancel &&
           function != KDigitFunction::kGrain && function != KDigitFunction::kFinishAll &&
           function != KDigitFunction::kEnd;
}

bool KDigitTrace::PressPoint(long function, double x, double y) {
    // The first press starts a run whatever its function; after that only the three point
    // functions add a point, each with its own curve kind.
    if (IsEmpty()) {
        Start(x, y);
        return true;
    }
    switch (function) {
    case KDigitFunction::kCurvePoint: AddBeforeCursor(x, y, KDCurve::kCurvePoint); return true;
    case KDigitFunction::kStraightPoint: AddBeforeCursor(x, y, KDCurve::kCorner); return true;
    case KDigitFunction::kFreePoint: AddBeforeCursor(x, y, KDCurve::kFreePoint); return true;
    default: return false;
    }
}

bool KDigitTrace::PressMark(long function, KDPattern* piece, double x, double y) {
    const bool outer = function == KDigitFunction::kOuterMark;
    // With a run, the mark goes onto the last traced point, even without a piece. Without a run,
    // the press becomes a lone flagged point owned by the piece. Any function but kOuterMark
    // counts as inner.
    if (!IsEmpty()) {
        SetLastMark(outer ? kOuterMark : kInnerMark);
        return true;
    }
    if (!piece) return false;
    KDPoint* point = piece->AddPoint(std::make_unique<KDPoint>(x, y));
    if (outer) {
        piece->AddOuterFlag(point);
    } else {
        piece->AddInnerFlag(point);
    }
    return true;
}

int KDigitTrace::PressGrain(KDPattern* piece, double x, double y) {
    if (!piece) return 0;
    // Answers 0 when refused, 1 after the head press and 2 once the line is set. The head press
    // needs an empty run, and the tail press needs exactly head and cursor.
    if (m_state != kGrainTail && IsEmpty()) {
        m_state = kGrainTail;
        Start(x, y);
        return 1;
    }
    if (m_state != kGrainTail || GetCount() != 2) return 0;
    AddBeforeCursor(x, y, KDCurve::kCorner);
    // After the insert the run is head, tail, cursor.
    KDPoint* head = m_points[0];
    KDPoint* tail = m_points[1];
    // An existing grain line takes copies of the two positions; otherwise head and tail move to
    // the piece and the new line points at them.
    if (KDLine* grain = piece->GetSiLiuLine()) {
        *grain->GetHead() = *head;
        *grain->GetTail() = *tail;
        Clear();
    } else {
        // The cursor point stays behind in the run and goes with Clear.
        for (auto& owned : m_owned) {
            if (owned.get() == head || owned.get() == tail) piece->AddPoint(std::move(owned));
        }
        std::erase(m_owned, nullptr);
        piece->SetSiLiuLine(std::make_unique<KDLine>(head, tail));
        Clear();
    }
    m_state = kIdle;
    return 2;
}

void KDigitTrace::HandOver(KDPattern& piece) {
    // This counts every entry but the cursor point. A repeated point moves only once, because its
    // slot is already gone when it is met again.
    const int traced = GetCount() - 1;
    for (int i = 0; i < traced; ++i) {
        for (auto& owned : m_owned) {
            if (owned.get() == m_points[i]) piece.AddPoint(std::move(owned));
        }
        std::erase(m_owned, nullptr);
    }
    for (int i = 0; i < traced; ++i) {
        if (m_marks[i] == kInnerMark) piece.AddInnerFlag(m_points[i]);
        if (m_marks[i] == kOuterMark) piece.AddOuterFlag(m_points[i]);
    }
    Clear();
}

void KDigitTrace::ToMarkLine(KDPattern& piece) {
    if (GetCount() < 2) return;
    auto line = std::make_unique<KDCurve>();
    // The curve is built before HandOver clears the run. Its pointers stay valid, since the points
    // move into the piece rather than being freed.
    for (int i = 0; i + 1 < GetCount(); ++i) line->Add(m_points[i], m_kinds[i]);
    HandOver(piece);
    piece.AddFlagLine(std::move(line));
}

std::unique_ptr<KDPattern> KDigitTrace::ToPiece() {
    auto piece = std::make_unique<KDPattern>();
    if (GetCount() < 2) return piece;
    // The outline closes by adding the first point again: [A, B, C, cursor] gives A, B, C, A.
    m_kinds.front() = KDCurve::kCorner;
    m_kinds.back() = KDCurve::kCorner;
    KDCurve& outline = piece->GetCleanOutline();
    for (int i = 0; i + 1 < GetCount(); ++i) outline.Add(m_points[i], m_kinds[i]);
    outline.Add(m_points.front(), KDCurve::kCorner);
    HandOver(*piece);
    return piece;
}

void KDigitTrace::Draw(KDC* dc) const {
    // While the grain waits, only the line from the head to the cursor point shows.
    if (m_state == kGrainTail) {
        if (GetCount() >= 2) {
            KDPattern::DrawSiLuLine(dc, m_points[0]->x, m_points[0]->y, m_points[1]->x,
                                    m_points[1]->y, 1);
        }
        return;
    }
    if (IsEmpty()) return;
    KDCurve run;
    for (int i = 0; i < GetCount(); ++i) run.Add(m_points[i], m_kinds[i]);
    KPolyline fitted;
    run.GetCurve(fitted);
    if (fitted.m_x.size() >= 2) {
        dc->DrawPolyline(fitted.m_x.data(), fitted.m_y.data(), static_cast<int>(fitted.m_x.size()),
                         0, 0);
    }
    for (int i = 0; i < GetCount(); ++i) {
        // Free points show as red crosses, and flags are drawn after all the points.
        if (KDCurve::IsFree(m_kinds[i])) {
            const KPen old = dc->SelectObject(KDPens::Solid(KDPens::kFreePointRed));
            dc->DrawCross(m_points[i]->x, m_points[i]->y);
            dc->SelectObject(old);
        } else {
            dc->DrawPoint(m_points[i]->x, m_points[i]->y, 0);
        }
    }
    for (int i = 0; i < GetCount(); ++i) {
        if (m_marks[i] == kInnerMark) KDPattern::DrawInnerFlag(dc, m_points[i]->x, m_points[i]->y);
        if (m_marks[i] == kOuterMark) KDPattern::DrawOuterFlag(dc, m_points[i]->x, m_points[i]->y);
    }
}

void KDigitTrace::PutIntoLayer(std::unique_ptr<KDPattern> piece) {
    KDLayer* layer = KBaseDoc::GetDLayer();
    // A null piece is ignored, and without a document the piece is destroyed with its unique_ptr.
    // The notice follows only a completed add.
    if (!piece || !layer) return;
    layer->Add(std::move(piece));
    KBaseMessage::SendMessage(KBaseMessage::kPieceAdded, 0, 0);
}
