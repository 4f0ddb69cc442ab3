/*
 * Adds grading types to the point grading tool. A right click on a selected record's point chooses
 * a type: type 0 is applied at once, and any other type switches to the Reference state, where
 * left presses reach PickReference. Each reference is either two pressed points, joined by a line
 * while the second is pending, or a curve; type 5 needs two references. ApplyType then writes the
 * type and its references to the selected records of the current piece. Holders searches the whole
 * layer, so records selected in other pieces are drawn and deleted in their own pieces.
 */
#include "drafttools/grading/ktoolpointmarktype.h"

#include <unordered_set>

#include "core/model/geometry/kpolyline.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "platform/ui/kprompt.h"

KToolPointMarkType::KToolPointMarkType(KDocument* document, KScrollView* view)
    : KToolPointMark(document, view) {}

KLayer* KToolPointMarkType::EditorLayer() const {
    return m_pDocument ? m_pDocument->GetLayer() : nullptr;
}

// Maps each selected record to the first piece in layer order that holds it, stopping once every
// record is found. Records that no piece holds are absent from the map.
std::unordered_map<const KMPointData*, KPattern*> KToolPointMarkType::Holders() const {
    std::unordered_map<const KMPointData*, KPattern*> holders;
    KLayer* layer = EditorLayer();
    if (!layer || m_selection.empty()) {
        return holders;
    }
    const std::unordered_set<const KMPointData*> wanted(m_selection.begin(), m_selection.end());
    for (int i = 0; i < layer->GetPatternCount() && holders.size() < wanted.size(); ++i) {
        KPattern* piece = layer->GetAtPattern(i);
        const KMarkData& marks = piece->GetMarkData();
        for (int j = 0; j < marks.GetMPointDataCount(); ++j) {
            const KMPointData* record = marks.GetAtMPointData(j);
            if (wanted.contains(record)) {
                holders.emplace(record, piece);
            }
        }
    }
    return holders;
}

void KToolPointMarkType::OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) {
    KPattern* piece = IsUsable() ? PointGradingPiece() : nullptr;
    if (!piece) {
        return;
    }
    // A right click while picking references cancels the picking and leaves the records unchanged.
    if (m_state == State::Reference) {
        m_pairStart = nullptr;
        m_drag.reset();
        m_state = State::Idle;
        KPrompt::Message(kTypeCancelled);
        Refresh(1);
        return;
    }
    // During a drag, or off any point, the base handler runs, which ends the drag or may empty the
    // selection.
    KPoint* point = m_drag ? nullptr : PointAt(piece, world);
    if (!point) {
        KToolPointMark::OnRButtonDown(flags, device, world);
        return;
    }
    // Only a selected record on the clicked point opens the chooser. Cancelling, or a type outside
    // 0 to 5, does nothing.
    for (KMPointData* record : m_selection) {
        if (record->GetPoint() != point) {
            continue;
        }
        int type = record->GetType();
        if (!KUiService::Current().ChoosePointMarkType(type) || type < 0 || type > 5) {
            return;
        }
        m_type = type;
        // References from an earlier choice are cleared, so each type starts from none.
        m_first = {};
        m_second = {};
        if (type == 0) {
            ApplyType(piece);
        } else {
            m_state = State::Reference;
        }
        return;
    }
}

void KToolPointMarkType::PickReference(KPattern* piece, const KPoint& world, const KPoint& local) {
    KPoint* point = PointAt(piece, world);
    // Type 5 fills the first reference, then the second; other types fill only the first.
    Reference& picking = m_type == 5 && m_first.IsComplete() ? m_second : m_first;
    // With a pair pending, only a press on a point completes it; any other press is ignored.
    if (m_pairStart) {
        if (!point) {
            return;
        }
        picking.first = m_pairStart;
        picking.second = point;
        m_pairStart = nullptr;
        m_drag.reset();
    } else if (point) {
        m_pairStart = point;
        m_drag.emplace(*point, local);
        Refresh(0);
        return;
    } else if (KPolyline* curve = CurveAt(piece, world)) {
        picking.curve = curve;
    } else {
        return;
    }
    // Example: for type 5, pressing two points completes the first reference, and then a curve
    // completes the second and applies the type.
    if (m_type != 5 || m_second.IsComplete()) {
        ApplyType(piece);
    } else {
        Refresh(1);
    }
}

void KToolPointMarkType::ApplyType(KPattern* piece) {
    KMarkData& marks = piece->GetMarkData();
    for (KMPointData* record : m_selection) {
        // Records selected in other pieces are skipped, since their points belong to another
        // piece.
        if (marks.FindMPointData(record) < 0) {
            continue;  // still selected from another piece
        }
        record->SetType(m_type);
        record->SetPointEx1(m_first.curve ? nullptr : m_first.first);
        record->SetPointEx2(m_first.curve ? nullptr : m_first.second);
        // A curve as the only reference leaves the second curve alone.
        if (m_type == 0 || m_first.first) {
            record->SetPolylineEx1(nullptr);
            record->SetPolylineEx2(nullptr);
        }
        if (m_first.curve) {
            record->SetPolylineEx1(m_first.curve);
        }
        // Only type 5 sets the second reference's points and curve.
        if (m_type == 5) {
            record->SetPointEx3(m_second.curve ? nullptr : m_second.first);
            record->SetPointEx4(m_second.curve ? nullptr : m_second.second);
            record->SetPolylineEx2(m_second.curve);
        }
    }
    SetModifiedFlag();
    m_state = State::Idle;
    m_drag.reset();
    m_pairStart = nullptr;
    Refresh(1);
    // Type 0 needs no references, so it is applied without a message.
    if (m_type != 0) {
        KPrompt::Message(kTypeDone);
    }
}

void KToolPointMarkType::OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) {
    // Double clicks only work while Idle, so they never toggle graded pieces during reference
    // picking.
    if (IsUsable() && PointGradingPiece() && m_state == State::Idle) {
        KToolPointMark::OnLButtonDblClk(flags, device, world);
    }
}
