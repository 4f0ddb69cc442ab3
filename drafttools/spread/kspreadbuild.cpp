/*
 * Builds a new piece from the current piece's outline elements. Two lists start from the same
 * elements. Callers replace working entries with carried points and curves, while the reference
 * list keeps the source element at each index. Insertions and removals go to both lists, so their
 * indexes stay paired. Every value, point with its rule, curve and line goes straight into the
 * piece being built. Finish compares the two lists to relink changed curves, then turns the
 * working list into the closed outline; the pleat helpers run afterwards on the finished piece.
 */
#include "drafttools/spread/kspreadbuild.h"

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/values/kdata.h"
#include "drafttools/curves/klinkedcurves.h"
#include "drafttools/drafting/kfigurebuild.h"
#include "drafttools/piece/kpieceparts.h"
#include "drafttools/points/knewpoint.h"
#include "pattern/model/kpattern.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kplydata.h"
#include "platform/ui/kprompt.h"
#include "rules/copy/ksourcelikepoint.h"
#include "rules/rotate/ksourcesectorpoint.h"

KSpreadBuild::KSpreadBuild(const std::string& name, KFrame* current, const KOutlineList& working)
    : m_piece(name, current), m_working(working.Elements()), m_reference(working.Elements()) {
    m_piece.Outline()->SetName(name);
}

KSpreadBuild::~KSpreadBuild() = default;

KData* KSpreadBuild::AddValue(std::unique_ptr<KData> value) {
    KData* kept = value.release();  // the data frame owns it from here
    Piece()->AddData(kept);
    return kept;
}

KData* KSpreadBuild::AddValue(const std::string& name, int type, double value) {
    auto made = std::make_unique<KData>(name, static_cast<KDataTypeEnum>(type));
    made->InitValue(value, 1);
    return AddValue(std::move(made));
}

KPoint* KSpreadBuild::AddPoint(std::unique_ptr<KPoint> point, std::unique_ptr<KSource> rule) {
    if (rule) {
        rule->Create();
    }
    return m_piece.AddPoint(std::move(point), std::move(rule));
}

KPoint* KSpreadBuild::LikePoint(KPoint* p, KPoint* a1, KPoint* b1, KPoint* a2, KPoint* b2) {
    // The new point starts at P's coordinates; the rule over P, A1-B1 and A2-B2 then decides its
    // place.
    auto made = std::make_unique<KPoint>(p->x, p->y);
    auto rule = std::make_unique<KSourceLikePoint>(made.get(), p, a1, b1, a2, b2);
    return AddPoint(std::move(made), std::move(rule));
}

KPoint* KSpreadBuild::SectorPoint(KPoint* a, KPoint* b, KPoint* w, KData* atA, KData* atB) {
    auto made = std::make_unique<KPoint>(w->x, w->y);
    auto rule = std::make_unique<KSourceSectorPoint>(made.get(), a, b, w, atA, atB);
    return AddPoint(std::move(made), std::move(rule));
}

void KSpreadBuild::Line(KPoint* head, KPoint* tail) {
    // Null ends, or both ends being the same point, add nothing.
    if (head && tail && head != tail) {
        AddRuledLine(Piece(), head, tail);
    }
}

void KSpreadBuild::CarryAt(int i, KPoint* a1, KPoint* b1, KPoint* a2, KPoint* b2) {
    // Each call replaces the entry only when its own type test matches; any other element stays as
    // it is.
    CarryPointAt(i, a1, b1, a2, b2);
    CarryCurveAt(i, a1, b1, a2, b2);
}

void KSpreadBuild::CarryPointAt(int i, KPoint* a1, KPoint* b1, KPoint* a2, KPoint* b2) {
    if (KPoint* point = KPoint::Cast(m_working.GetAt(i))) {
        ReplaceAt(i, LikePoint(point, a1, b1, a2, b2));
    }
}

void KSpreadBuild::CarryCurveAt(int i, KPoint* a1, KPoint* b1, KPoint* a2, KPoint* b2) {
    if (KPolyline* curve = AsCurve(m_working.GetAt(i))) {
        ReplaceAt(i, m_piece.AddCurve(CreateLikeCurve(Piece(), curve, a1, b1, a2, b2)));
    }
}

void KSpreadBuild::LinkCopyAt(int i) {
    if (KPolyline* curve = AsCurve(m_working.GetAt(i))) {
        ReplaceAt(i, m_piece.AddCurve(CreateLinkCopyCurve(Piece(), curve)));
    }
}

void KSpreadBuild::ReplaceAt(int i, KObject* element) {
    // Only the working list changes, so the reference list still holds the source element at i for
    // Finish to compare. An index out of range is ignored.
    if (i >= 0 && i < m_working.GetSize()) {
        m_working.Elements()[static_cast<size_t>(i)] = element;
    }
}

void KSpreadBuild::InsertAt(int i, KObject* element) {
    for (KOutlineList* list : {&m_working, &m_reference}) {
        std::vector<KObject*>& elements = list->Elements();
        // Inserting at the size appends. Using the same index in both lists keeps each working
        // entry paired with its reference entry.
        if (i >= 0 && i <= list->GetSize()) {
            elements.insert(elements.begin() + i, element);
        }
    }
}

void KSpreadBuild::RemoveAt(int i) {
    for (KOutlineList* list : {&m_working, &m_reference}) {
        std::vector<KObject*>& elements = list->Elements();
        if (i >= 0 && i < list->GetSize()) {
            elements.erase(elements.begin() + i);
        }
    }
}

KPattern* KSpreadBuild::Finish() {
    // Changed curves are relinked against the reference list first. Then each working element is
    // appended in order, and the outline is closed and finished with its listed elements and
    // straight lines.
    RelinkCurves(m_working.Elements(), m_reference.Elements());
    for (KObject* element : m_working.Elements()) {
        m_piece.Append(element);
    }
    m_piece.Close();
    m_piece.Finish(KNewPiece::kListElements | KNewPiece::kStraightLines);
    return m_piece.AddToLayer();
}

bool AskSpreadPleats() {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    // The prompt appears only when the setting exists and its TimelyMark flag is set, because the
    // checks short-circuit.
    return setting && setting->TimelyMark && KPrompt::Ask("是否做褶和标记?", "及时标记");
}

void AddSpreadPleat(KPattern* piece, int kind, const std::vector<KPoint*>& elements,
                    const std::vector<KPoint*>& notches) {
    auto pleat = std::make_unique<KPlyData>();
    pleat->SetKind(kind);
    for (KPoint* element : elements) {
        pleat->AddElement(element);
    }
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. Create
    // runs once the pleat is in the piece's data, and each notch follows the same order.
    KPlyData* kept = pleat.get();
    piece->GetPatternData().AddPlyData(std::move(pleat));
    kept->Create();
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    for (KPoint* point : notches) {
        auto notch = std::make_unique<KOuterFlag>(point);
        // Notches take type 0 when no system setting is available.
        notch->InitFlagType(setting ? setting->OuterNotchType : 0);
        KOuterFlag* made = notch.get();
        piece->GetPatternData().AddOuterFlagData(std::move(notch));
        made->Create();
    }
}
