/*
 * Builds a new pattern piece step by step. The constructor makes a hidden polygon, an outline rule
 * bound to it and an empty piece, and takes frames and placement from the current frame. Callers
 * append elements to the rule, may close it, then call Finish and AddToLayer in that order. Points
 * and their rules pass to the piece at once in AddPoint, the polygon and rule in Finish, and the
 * piece to the layer in AddToLayer. After each hand-over the matching accessor gives null.
 */
#include "drafttools/piece/knewpiece.h"

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/rules/koutlinesource.h"
#include "drafttools/curves/knewcurve.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "drafttools/outlines/koutlinesources.h"
#include "frame/document/kdocument.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"

// The rule is built from m_outline.get(), which holds the polygon because m_outline is declared
// before m_rule and so is constructed first.
KNewPiece::KNewPiece(const std::string& name, KFrame* current, bool withParent)
    : m_outline(std::make_unique<KPolygon>()),
      m_rule(std::make_unique<KOutlineSource>(m_outline.get())),
      m_piece(std::make_unique<KPattern>()) {
    m_outline->SetVisible(0);
    m_piece->SetName(name);
    auto* from = dynamic_cast<KPattern*>(current);
    // A piece's top frame is reused. Any other frame becomes the top frame itself.
    m_piece->SetTopFrame(from ? from->GetTopFrame() : current);
    if (withParent && from) {
        m_piece->SetParentFrame(0, from);
    }
    m_piece->SetDataFrame(KDocument::GetDataFrame());
    m_piece->SetCleanOutline(m_outline.get());
    // Only a piece shifts the place. For example, offset (100, 20) becomes (150, 70).
    if (from) {
        KCoordinate place = from->GetCoordinate();
        place.offsetX += kOffset;
        place.offsetY += kOffset;
        m_piece->SetCoordinate(place);
    }
}

KNewPiece::~KNewPiece() = default;

void KNewPiece::Append(KObject* element) { m_rule->Add(element); }

KPoint* KNewPiece::AddPoint(std::unique_ptr<KPoint> point, std::unique_ptr<KSource> rule) {
    KPoint* kept = point.release();  // the data frame owns it from here
    m_piece->AddPoint(kept);
    if (rule) {
        m_piece->AddSource(rule.release());
    }
    return kept;
}

KObject* KNewPiece::AddCurve(KNewCurve curve) { return curve.AddTo(m_piece.get()); }

void KNewPiece::Close() {
    // An empty rule stays empty. Otherwise element 0 is appended so the list ends where it starts.
    if (m_rule->GetSrcCount() > 0) {
        m_rule->Add(m_rule->GetAtSrc(0));
    }
}

void KNewPiece::Finish(unsigned finishing) {
    // Only neighbours are compared, so the closing repeat of the first element survives.
    RemoveDuplicateOutlineSources(m_rule.get());
    if (finishing & kComputeOutline) {
        m_rule->Create();
        NormalizeOutlineDirection(m_outline.get());
    }
    if (finishing & kListElements) {
        for (int i = 0; i < m_rule->GetSrcCount(); ++i) {
            m_piece->AddObject(m_rule->GetAtSrc(i));
        }
    }
    if (finishing & kStraightLines) {
        // Consecutive pairs only, so the closing edge comes from the appended repeat. A pair with
        // a curve, or a point repeated, gets no line.
        for (int i = 0; i + 1 < m_rule->GetSrcCount(); ++i) {
            KPoint* head = KPoint::Cast(m_rule->GetAtSrc(i));
            KPoint* tail = KPoint::Cast(m_rule->GetAtSrc(i + 1));
            if (head && tail && head != tail) {
                AddRuledLine(m_piece.get(), head, tail);
            }
        }
    }
    m_piece->AddOutline(m_outline.release());  // the data frame owns both from here
    m_piece->AddSource(m_rule.release());
}

KPattern* KNewPiece::AddToLayer(bool mayBecomeCurrent) {
    KLayer* layer = KDocument::GetTopLayer();
    KPattern* piece = m_piece.get();
    // With no layer the piece stays owned here and null is returned.
    if (!layer) {
        return nullptr;
    }
    layer->AddPattern(std::move(m_piece));
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    // A null setting means the piece never becomes current.
    if (mayBecomeCurrent && setting && setting->NewPatternOnTop) {
        layer->SetSelFrame(piece);
    }
    return piece;
}
