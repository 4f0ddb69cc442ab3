/*
 * Reads a digitizer file into a private KDLayer, then builds one parametric pattern per digitized
 * piece in the target layer. Import checks the layer, frame and size table, takes an undo
 * snapshot, widens the current size group to the longest grading list and calls ImportPiece for
 * each piece. ImportPiece places the digitized copy and maps each digitized point to a new KPoint
 * through a PointMap. From that map it builds the outline, the inner and outer flags, the flag
 * lines and the grading records. The outline and flag lines go through SplitCurve, which cuts a
 * point run at corner kinds into lines and curves gathered in a Split before KImportPiece lists
 * them.
 */
#include "apps/draftor/import/kdigitfileimport.h"

#include <algorithm>
#include <string>

#include "apps/draftor/import/kimportpiece.h"
#include "apps/draftor/import/kimportplacement.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizegroup.h"
#include "core/model/sizetable/ksizetable.h"
#include "digitizer/piece/kdcurve.h"
#include "digitizer/piece/kddata.h"
#include "digitizer/piece/kdlayer.h"
#include "digitizer/piece/kdline.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpoint.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/model/kflaglinedata.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

namespace {

// Colour given to a pattern group that Import creates for a group name the layer does not have
// yet.
constexpr long kNewGroupColour = 0;

// Both setting readers fall back to type 0 when no system setting is loaded.
int InnerMarkType() {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    return setting ? setting->InnerMarkType : 0;
}

int OuterNotchType() {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    return setting ? setting->OuterNotchType : 0;
}

// A point's own rule, made when it has none.
void GiveParamRule(KImportPiece& piece, KPoint* point, KDigitFileImport::Split& split) {
    // A point that already carries a rule, such as an end shared with the run closed just before,
    // keeps it, and no second parameter rule is made for it.
    if (!point->GetSource()) {
        split.AddRule(piece.Keep(std::make_unique<KBParamPointSource>(point)));
    }
}

// The mapped points of a digitized run with their kinds.
void MapRun(const KDCurve& curve, const KDigitFileImport::PointMap& map, std::vector<KPoint*>& points,
            std::vector<double>& kinds) {
    // Digitized points with no mapping, such as the grain line's head and tail that ImportPiece
    // leaves out, are dropped together with their kind, so points and kinds stay index-aligned.
    for (int i = 0; i < curve.GetCount(); ++i) {
        if (KPoint* point = map.Find(curve.GetAtPoint(i))) {
            points.push_back(point);
            kinds.push_back(curve.GetAtKind(i));
        }
    }
}

void AddSplit(KImportPiece& piece, const KDigitFileImport::Split& split) {
    // Objects go in first, then rules, each in the order the Split first saw it; listing them
    // hands each one from the piece's keep maps to the piece.
    for (KObject* object : split.objects) {
        piece.AddObject(object);
    }
    for (KSource* rule : split.rules) {
        piece.AddSource(rule);
    }
}

// Turns one run into geometry: two points give a KLine between them, three or more give a
// KPolyline through all of them. Either way the elements are first point, line or curve, last
// point, so runs that share an end chain into one outline once AddElement drops the repeated
// point.
void CloseRun(KImportPiece& piece, const std::vector<KPoint*>& run, std::vector<double>& kinds,
              KDigitFileImport::Split& split) {
    KPoint* first = run.front();
    KPoint* last = run.back();
    if (run.size() == 2) {
        GiveParamRule(piece, first, split);
        GiveParamRule(piece, last, split);
        split.AddObject(first);
        split.AddObject(last);
        KLine* line = piece.Keep(std::make_unique<KLine>());
        split.AddObject(line);
        split.AddRule(piece.Keep(std::make_unique<KLineSource>(line, first, last)));
        split.AddElement(first);
        split.AddElement(line);
        split.AddElement(last);
        return;
    }
    {
        GiveParamRule(piece, first, split);
        GiveParamRule(piece, last, split);
        // For inner points, those already ruled are skipped. A free kind gets a
        // KCurveFreePointSource between the nearest non-free points on either side and is hidden;
        // any other kind gets a parameter rule. Example: run A(corner) B(free) C(not free)
        // D(corner) gives B a rule from A and C, and C a parameter rule.
        for (size_t i = 1; i + 1 < run.size(); ++i) {
            KPoint* point = run[i];
            if (point->GetSource()) {
                continue;
            }
            if (KDCurve::IsFree(kinds[i])) {
                KPoint* a = nullptr;
                KPoint* b = nullptr;
                KDigitFileImport::FindFreePointEnds(run, kinds, static_cast<int>(i), a, b);
                split.AddRule(piece.Keep(std::make_unique<KCurveFreePointSource>(point, a, b)));
                point->SetVisible(0);
            } else {
                GiveParamRule(piece, point, split);
            }
        }
        for (KPoint* point : run) {
            split.AddObject(point);
        }
        // The curve rule is given every run point in order, ends included, and Create is called
        // only after the last Add.
        KPolyline* curve = piece.Keep(std::make_unique<KPolyline>());
        KCurveSource* rule = piece.Keep(std::make_unique<KCurveSource>(curve));
        for (KPoint* point : run) {
            rule->Add(point, -1);
        }
        rule->Create();
        split.AddObject(curve);
        split.AddRule(rule);
        split.AddElement(first);
        split.AddElement(curve);
        split.AddElement(last);
    }
}

}  // namespace

// Find uses m_found, while m_order keeps insertion order so ImportPiece can list the points in the
// digitized piece's order.
void KDigitFileImport::PointMap::Add(const KDPoint* digitized, KPoint* point) {
    m_found.emplace(digitized, point);
    m_order.push_back(point);
}

// Returns null for an unmapped point, and every caller skips those.
KPoint* KDigitFileImport::PointMap::Find(const KDPoint* digitized) const {
    const auto at = m_found.find(digitized);
    return at == m_found.end() ? nullptr : at->second;
}

// m_seen is shared by objects and rules and keyed by address. An item added twice, such as a run
// end shared by two runs, is therefore listed once.
void KDigitFileImport::Split::AddObject(KObject* object) {
    if (m_seen.insert(object).second) {
        objects.push_back(object);
    }
}

void KDigitFileImport::Split::AddRule(KSource* rule) {
    if (m_seen.insert(rule).second) {
        rules.push_back(rule);
    }
}

// Only a repeat of the last element is dropped: an end shared by two neighbouring runs appears
// once, while an element seen earlier in the sequence can still appear again.
void KDigitFileImport::Split::AddElement(KObject* element) {
    if (elements.empty() || elements.back() != element) {
        elements.push_back(element);
    }
}

KDigitFileImport::KDigitFileImport() = default;

KDigitFileImport::~KDigitFileImport() = default;

KPoint* KDigitFileImport::FindDigitPoint(const PointMap& map, const KDPoint* point) {
    return map.Find(point);
}

void KDigitFileImport::FindFreePointEnds(const std::vector<KPoint*>& run, std::vector<double>& kinds,
                                         int i, KPoint*& first, KPoint*& second) {
    // Both results start as null and stay null when the run is empty or its kinds do not match it
    // one to one.
    first = second = nullptr;
    if (run.empty() || kinds.size() != run.size()) {
        return;
    }
    // Forcing both run ends to corner bounds the two scans, so a free point inside a run always
    // finds both carriers. This write lands in the caller's kinds.
    kinds.front() = KDCurve::kCorner;
    kinds.back() = KDCurve::kCorner;
    // Scans back, then forward, for the nearest non-free kind. Example: kinds [corner, free, free,
    // corner] with i = 2 gives first = run[0] and second = run[3].
    for (int j = i - 1; j >= 0 && !first; --j) {
        if (!KDCurve::IsFree(kinds[j])) {
            first = run[j];
        }
    }
    for (int j = i + 1; j < static_cast<int>(run.size()) && !second; ++j) {
        if (!KDCurve::IsFree(kinds[j])) {
            second = run[j];
        }
    }
}

void KDigitFileImport::SplitCurve(KImportPiece& piece, const std::vector<KPoint*>& points,
                                  std::vector<double> kinds, Split& split) {
    std::vector<KPoint*> run;
    std::vector<double> runKinds;
    for (size_t i = 0; i < points.size(); ++i) {
        run.push_back(points[i]);
        runKinds.push_back(kinds[i]);
        if (kinds[i] != KDCurve::kCorner && i + 1 != points.size()) {
            continue;
        }
        if (run.size() >= 2) {
            CloseRun(piece, run, runKinds, split);
            run.assign(1, points[i]);
            runKinds.assign(1, kinds[i]);
        }
    }
}

// Lists the split's objects and rules, then the elements as objects. It then feeds the elements in
// order to the piece's outline rule and creates the clean outline from them.
void KDigitFileImport::CreateOutline(KImportPiece& piece, const KDPattern& digitized, const PointMap& map) {
    std::vector<KPoint*> points;
    std::vector<double> kinds;
    MapRun(digitized.GetCleanOutline(), map, points, kinds);
    Split split;
    SplitCurve(piece, points, kinds, split);
    AddSplit(piece, split);
    for (KObject* element : split.elements) {
        piece.AddObject(element);
    }
    KOutlineSource* rule = piece.Rule();
    for (KObject* element : split.elements) {
        rule->Add(element);
    }
    rule->Create();
    const KPolygon& outline = *piece.Outline();
    const int n = static_cast<int>(std::min(outline.m_x.size(), outline.m_y.size()));
    // With at least three vertices, a KMath::Direct result of 1 rebuilds the rule from the same
    // elements in reverse order and creates it again. The outline's vertex order is therefore set
    // by this test, not by the digitizing order.
    if (n >= 3 && KMath::Direct(outline.m_x.data(), outline.m_y.data(), n) == 1) {
        rule->RemoveAll();
        for (auto element = split.elements.rbegin(); element != split.elements.rend(); ++element) {
            rule->Add(*element);
        }
        rule->Create();
    }
}

void KDigitFileImport::CreateInnerFlag(KPattern& piece, const KDPattern& digitized, const PointMap& map) {
    for (int i = 0; i < digitized.GetInnerFlagCount(); ++i) {
        // Flags on unmapped points are skipped, and each flag's type comes from the system
        // setting, or 0 without one.
        if (KPoint* point = map.Find(digitized.GetAtInnerFlag(i))) {
            auto flag = std::make_unique<KInnerFlag>(point);
            flag->InitFlagType(InnerMarkType());
            piece.GetPatternData().AddInnerFlagData(std::move(flag));
        }
    }
}

void KDigitFileImport::CreateOuterFlag(KPattern& piece, const KDPattern& digitized, const PointMap& map) {
    for (int i = 0; i < digitized.GetOuterFlagCount(); ++i) {
        // Same as the inner flags, but using the outer notch type.
        if (KPoint* point = map.Find(digitized.GetAtOuterFlag(i))) {
            auto flag = std::make_unique<KOuterFlag>(point);
            flag->InitFlagType(OuterNotchType());
            piece.GetPatternData().AddOuterFlagData(std::move(flag));
        }
    }
}

// Each flag line is split as the outline is, but its parts are not chained. Each KLine becomes one
// mark entry with its rule's head and tail points, each KPolyline one entry holding the curve, and
// points make no entry.
void KDigitFileImport::CreateFlagLine(KImportPiece& piece, const KDPattern& digitized, const PointMap& map) {
    for (int i = 0; i < digitized.GetFlagLineCount(); ++i) {
        std::vector<KPoint*> points;
        std::vector<double> kinds;
        MapRun(*digitized.GetAtFlagLine(i), map, points, kinds);
        Split split;
        SplitCurve(piece, points, kinds, split);
        AddSplit(piece, split);
        for (KObject* object : split.objects) {
            auto mark = std::make_unique<KFlagLineData>();
            if (object->GetObjectID() == KLine::kObjectID) {
                // When the line's source is not a KLineSource, the entry carries null ends.
                const auto* rule = dynamic_cast<const KLineSource*>(object->GetSource());
                mark->AddEntry(nullptr, rule ? rule->GetHeadPoint() : nullptr,
                               rule ? rule->GetTailPoint() : nullptr);
            } else if (object->GetObjectID() == KPolyline::kObjectID) {
                mark->AddEntry(object, nullptr, nullptr);
            } else {
                continue;
            }
            piece.Piece()->GetPatternData().AddFlagLineData(std::move(mark));
        }
    }
}

namespace {
std::function<void(bool)>& BusyHook() {
    // Function-local static, so the hook exists before any import and one hook serves every
    // importer.
    static std::function<void(bool)> hook;
    return hook;
}

// The busy hook told on entry and on every way out.
struct BusyScope {
    BusyScope() {
        if (BusyHook()) BusyHook()(true);
    }
    // Runs on every return from Import after the first check, including the early false ones.
    ~BusyScope() {
        if (BusyHook()) BusyHook()(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};
}  // namespace

void KDigitFileImport::SetBusyHook(std::function<void(bool busy)> hook) {
    BusyHook() = std::move(hook);
}

bool KDigitFileImport::Import(KFile* file) {
    // Both checks come before BusyScope, so a missing layer or file never calls the hook.
    if (!m_layer || !file) {
        return false;
    }
    const BusyScope busy;
    const KFrame* frame = m_layer->GetSelFrame();
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    // Needs a selected frame whose ID is 0. Any failure up to the load returns before the undo
    // snapshot, so the layer stays untouched.
    if (!frame || frame->GetFrameID() != 0 || !table) {
        return false;
    }
    KDLayer digitized;
    // Load must return exactly 1; any other value counts as a file that is not a digitizer file.
    if (digitized.Load(file) != 1) {
        return false;
    }
    KUndoManage::AddTail();

    // One column per grading step and one for the digitized size.
    KSizeGroup& sizes = *table->GetCurrGroup();
    // A grading list of n steps needs n + 1 columns, and existing columns are never removed.
    // Example: four columns and a piece with a five-step list give wanted = 6, so two columns are
    // added to both the size group and the layer.
    int wanted = sizes.GetColCount();
    for (int i = 0; i < digitized.GetCount(); ++i) {
        const KDPattern& piece = *digitized.GetAt(i);
        for (int k = 0; k < piece.GetDDataCount(); ++k) {
            wanted = std::max(wanted, piece.GetAtDData(k)->GetCount() + 1);
        }
    }
    while (sizes.GetColCount() < wanted) {
        sizes.AddCol(KSizeCol(kNewColumnName));
        m_layer->AddSizeTableCol();
    }
    // With columns but none current, the first one becomes current. The index is then clamped so
    // that -1 counts as column 0.
    if (!sizes.GetCurrCol() && sizes.GetColCount() > 0) {
        sizes.SetCurrCol(0);
    }
    const int columns = sizes.GetColCount();
    const int current = std::max(0, sizes.GetCurrColIndex());

    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    // horizontal is false when no system setting is loaded.
    const bool horizontal = setting && setting->HorzZhiBan != 0;
    // made stays index-aligned with the digitized pieces; the grouping loop below relies on
    // made[i] being built from piece i.
    std::vector<KPattern*> made;
    for (int i = 0; i < digitized.GetCount(); ++i) {
        made.push_back(ImportPiece(*digitized.GetAt(i), horizontal, columns, current));
    }
    // Recompute runs before grouping and selection, so the new pieces have their seam structure
    // and data when they join groups.
    KImportLayer::Recompute(*m_layer, made);
    for (int i = 0; i < digitized.GetCount(); ++i) {
        const std::string group = digitized.GetAt(i)->GetPatternInfo().GetGroupName();
        // A named group is found or created. A piece without a group name goes to the layer's
        // selected group, or into no group when none is selected.
        if (!group.empty()) {
            KImportLayer::GroupNamed(*m_layer, group, kNewGroupColour)->AddPattern(made[i]);
        } else if (KPatternGroup* selected = m_layer->GetSelGroup()) {
            selected->AddPattern(made[i]);
        }
    }
    KImportLayer::SelectFirst(*m_layer, made);
    return true;
}

KPattern* KDigitFileImport::ImportPiece(KDPattern& digitized, bool horizontal, int columns, int current) {
    // Placed in the loaded copy: grading steps turn with the points.
    double angle = 0;
    // The head-to-tail angle of that line sets the grain turn; without both ends the angle stays
    // 0.
    const KDLine* grain = digitized.GetSiLiuLine();
    const KDPoint* head = grain ? grain->GetHead() : nullptr;
    const KDPoint* tail = grain ? grain->GetTail() : nullptr;
    if (head && tail) {
        angle = KMath::Angle(head->x, head->y, tail->x, tail->y);
    }
    double l = 0, t = 0, r = 0, b = 0;
    // Rect fills the bounding box before placement; Apply then moves and turns the loaded copy
    // itself.
    digitized.Rect(l, t, r, b);
    KImportPlacement(l, t, r, b, angle, horizontal).Apply(&digitized);

    const KDPatternInfo& from = digitized.GetPatternInfo();
    std::string name = from.GetPatName();
    // An unnamed piece is numbered with the layer's pattern count plus one, counted before this
    // piece is added.
    if (name.empty()) {
        name = "数字裁片" + std::to_string(m_layer->GetPatternCount() + 1);
    }
    // Constructing KImportPiece already appends the new pattern to the layer.
    KImportPiece piece(*m_layer, name);
    KPattern& pattern = *piece.Piece();
    KPatternInfo& info = pattern.GetPatternInfo();
    info.SetCleanType(from.GetCleanType());
    info.SetSingleDirect(from.GetSingleDirect());
    info.SetPatName(name);
    info.SetPatCount(from.GetPatCount());

    PointMap map;
    for (int i = 0; i < digitized.GetPointCount(); ++i) {
        const KDPoint* point = digitized.GetAtPoint(i);
        // The grain line's head and tail get no KPoint, so nothing built later can refer to them.
        if (point != head && point != tail) {
            map.Add(point, piece.Keep(std::make_unique<KPoint>(point->x, point->y)));
        }
    }
    CreateOutline(piece, digitized, map);
    CreateInnerFlag(pattern, digitized, map);
    CreateOuterFlag(pattern, digitized, map);
    CreateFlagLine(piece, digitized, map);

    // The base column gets (0, 0); the list has one pair per column.
    for (int i = 0; i < digitized.GetDDataCount(); ++i) {
        const KDData& data = *digitized.GetAtDData(i);
        KPoint* point = map.Find(data.GetPoint());
        if (!point) {
            continue;
        }
        auto record = std::make_unique<KMPointData>();
        record->SetPoint(point);
        record->SetXAngle(0);
        record->SetYAngle(0);
        record->CreateDataList();
        const int n = data.GetCount();
        const auto pairs = [&](int from, int to) {
            for (int k = from; k < to; ++k) {
                record->AddDataList(data.m_dx[k], -data.m_dy[k]);
            }
        };
        // The (0, 0) pair for the digitized size goes at the current column when 0 < current <= n,
        // and first otherwise; dy is negated on the way. Example: n = 3, current = 2 gives d0, d1,
        // (0, 0), d2.
        if (current != 0 && current <= n) {
            pairs(0, current);
            record->AddDataList(0, 0);
            pairs(current, n);
        } else {
            record->AddDataList(0, 0);
            pairs(0, n);
        }
        // Pads with (0, 0) up to columns entries and adds nothing when the list already reaches
        // that. In the example above, columns = 5 adds one pair.
        for (int k = 0; k < columns - n - 1; ++k) {
            record->AddDataList(0, 0);
        }
        pattern.GetMarkData().AddMPointData(std::move(record));
    }

    // Points still without a rule get a kept KBParamPointSource. Each point's rule and the point
    // itself are then listed in digitized order, which hands both over to the piece.
    for (KPoint* point : map.Points()) {
        if (!point->GetSource()) {
            piece.Keep(std::make_unique<KBParamPointSource>(point));
        }
        piece.AddSource(point->GetSource());
        piece.AddObject(point);
    }
    return &pattern;
}
