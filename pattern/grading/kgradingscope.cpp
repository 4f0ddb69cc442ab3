/*
 * For one piece, gathers the data-frame rules that feed its points, drawn objects, outlines and
 * grading records, along with every object those rules read or write. Build starts from the rules
 * of the piece's own objects and asks the run's parent relation for everything upstream of them.
 * It keeps those rules sorted by their place in the frame, and the drawn objects sorted by the
 * run's drawn order. Recompute, RecreateObjects and CreateObjects then walk only these lists. If
 * the pattern is null or the run's frame differs from the piece's data frame, every list stays
 * empty.
 */
#include "pattern/grading/kgradingscope.h"

#include <algorithm>
#include <new>

#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"
#include "pattern/grading/kgroupshrink.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kgradingrun.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/grading/kruleparents.h"
#include "pattern/model/kframe.h"
#include "pattern/model/kpattern.h"


// m_frame is read from m_ownRun, which is declared before it and so is already built when m_frame
// is initialized.
KGradingScope::KGradingScope(KPattern* pattern)
    : m_ownRun(std::make_unique<KGradingRun>(KGroupShrink::DataFrameOf(pattern))),
      m_pattern(pattern),
      m_frame(m_ownRun->Frame()) {
    Build(*m_ownRun);
}

// The borrowed run is not stored; it is read only inside Build, and a run over a different frame
// leaves the scope empty.
KGradingScope::KGradingScope(KPattern* pattern, const KGradingRun& run)
    : m_pattern(pattern), m_frame(KGroupShrink::DataFrameOf(pattern)) {
    Build(run);
}

KGradingScope::~KGradingScope() = default;

void KGradingScope::Build(const KGradingRun& run) {
    KPattern* pattern = m_pattern;
    // Places handed out by the run index into m_frame in the loop below, so the run must be over
    // this very frame.
    if (!pattern || !m_frame || run.Frame() != m_frame) {
        return;
    }
    // Where the walk up starts: the rules of the piece's own objects, of its
    // outlines, graded points, reference points and base point.
    std::vector<KSource*> starts;
    // Each non-null start object joins m_objects, and its rule becomes a starting point for the
    // upward walk.
    auto start = [&](const KObject* object) {
        if (object) {
            m_objects.insert(object);
            starts.push_back(object->GetSource());
        }
    };
    for (int i = 0; i < pattern->GetPointCount(); ++i) {
        start(pattern->GetAtPoint(i));
    }
    // The piece's drawn objects, as the run lists them, are starts as well.
    KGradingRun::ForEachDrawn(*pattern, start);
    start(pattern->GetCleanOutline());
    start(pattern->GetCoarseOutline());
    const KMarkData& grading = pattern->GetMarkData();
    start(grading.GetBasePoint());
    for (int i = 0; i < grading.GetMPointDataCount(); ++i) {
        const KMPointData* record = grading.GetAtMPointData(i);
        // Each grading record offers up to seven objects; start drops the null ones.
        for (const KObject* object :
             {static_cast<const KObject*>(record->GetPoint()),
              static_cast<const KObject*>(record->GetPointEx1()),
              static_cast<const KObject*>(record->GetPointEx2()),
              static_cast<const KObject*>(record->GetPointEx3()),
              static_cast<const KObject*>(record->GetPointEx4()),
              static_cast<const KObject*>(record->GetPolylineEx1()),
              static_cast<const KObject*>(record->GetPolylineEx2())}) {
            start(object);
        }
    }
    // Rules above the starts; a set, so its order is arbitrary and is fixed below.
    const std::unordered_set<const KSource*> upstream = run.Parents().Upstream(starts);

    // The piece's own points, the base point and each record's main point come first in Points(),
    // before any point reached through a rule.
    for (int i = 0; i < pattern->GetPointCount(); ++i) {
        AddPoint(pattern->GetAtPoint(i));
    }
    AddPoint(grading.GetBasePoint());
    for (int i = 0; i < grading.GetMPointDataCount(); ++i) {
        AddPoint(grading.GetAtMPointData(i)->GetPoint());
    }
    // Every object of an upstream rule joins m_objects; points among them also join Points().
    auto take = [&](KObject* object) {
        if (!object) {
            return;
        }
        m_objects.insert(object);
        if (auto* point = dynamic_cast<KPoint*>(object)) {
            AddPoint(point);
        }
    };
    // The upstream rules in the frame's order, found by their places.
    std::vector<int> places;
    places.reserve(upstream.size());
    // Rules the run gives no place (negative) are dropped. Example: places 7, 2 and 5 sort to 2,
    // 5, 7, so rules run in the frame's order, parents before children.
    for (const KSource* rule : upstream) {
        if (const int place = run.RulePlace(rule); place >= 0) {
            places.push_back(place);
        }
    }
    std::sort(places.begin(), places.end());
    for (const int place : places) {
        KSource* rule = m_frame->GetAtSource(place);
        m_rules.push_back(rule);
        for (int k = 0; k < rule->GetDestCount(); ++k) {
            take(rule->GetAtDest(k));
        }
        for (int k = 0; k < rule->GetSrcCount(); ++k) {
            take(rule->GetAtSrc(k));
        }
        for (int k = 0; k < rule->GetExtraSrcCount(); ++k) {
            take(rule->GetAtExtraSrc(k));
        }
    }
    // m_objects holds the starts, the rule objects and the points; only those the run lists as
    // drawn are kept, sorted by drawn place so RecreateObjects follows the run's order.
    std::vector<int> drawn;
    for (const KObject* object : m_objects) {
        if (const int place = run.DrawnPlace(object); place >= 0) {
            drawn.push_back(place);
        }
    }
    std::sort(drawn.begin(), drawn.end());
    for (const int place : drawn) {
        m_drawn.push_back(run.DrawnAt(place));
    }
}

void KGradingScope::AddPoint(KPoint* point) {
    // m_pointSet keeps each point once, while m_points keeps the order of first sight; a null or
    // repeated point changes nothing.
    if (point && m_pointSet.insert(point).second) {
        m_points.push_back(point);
        m_objects.insert(point);
    }
}


// Each rule first has its data values computed and is then re-run, so it reads fresh values; frame
// order makes parents finish before children.
void KGradingScope::Recompute() const {
    if (!m_pattern) {
        return;
    }
    KDataLib* library = KGlobalData::GetSysDataLib();
    KSimpleDataRefresh refresh(library, false);
    try {
        for (KSource* rule : m_rules) {
            for (int k = 0; k < rule->GetDataCount(); ++k) {
                if (KData* value = rule->GetAtData(k)) {
                    value->Computer(nullptr);
                }
            }
            rule->Create();
            // Only a rule whose first destination is measure data is reported; a null or other
            // destination casts to null.
            if (const auto* measure = dynamic_cast<const KMeasureData*>(rule->GetAtDest(0))) {
                refresh.Changed(*measure);
            }
        }
        m_pattern->GetFrameData().Create();
    } catch (const std::bad_alloc&) {
        throw;  // not a rule's fault: the command puts the document back
    } catch (...) {
        // As the whole recomputation: the work stops where it failed.
    }
    // Also reached after a failed rule, so the data list and the piece's data are rebuilt from
    // whatever was computed.
    if (library) {
        library->CreateSimpleDataList();
    }
    m_pattern->CreatePATData();
}

// Walks the drawn objects in the order Build sorted them.
void KGradingScope::RecreateObjects() const {
    for (KObject* object : m_drawn) {
        object->Create();
    }
}

// Skips rules with no first destination, and rules whose first destination has object ID 1 unless
// the rule is a curve-free-point rule.
void KGradingScope::CreateObjects() const {
    for (KSource* rule : m_rules) {
        const KObject* dest = rule->GetAtDest(0);
        if (dest && (dest->GetObjectID() != 1 ||
                     rule->GetSourceID() == KCurveFreePointSource::kSourceID)) {
            rule->Create();
        }
    }
}
