#include "pattern/grading/kgradingscope.h"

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
#include "pattern/grading/kmpointdata.h"
#include "pattern/grading/kruleparents.h"
#include "pattern/model/kframe.h"
#include "pattern/model/kpattern.h"

namespace {

template <typename Each>
void ForEachDrawn(const KFrame& frame, Each each) {
    for (int i = 0; i < frame.GetLineCount(); ++i) {
        each(frame.GetAtLine(i));
    }
    for (int i = 0; i < frame.GetPolylineCount(); ++i) {
        each(frame.GetAtPolyline(i));
    }
    for (int i = 0; i < frame.GetComlineCount(); ++i) {
        each(frame.GetAtComline(i));
    }
    for (int i = 0; i < frame.GetOutlineCount(); ++i) {
        each(frame.GetAtOutline(i));
    }
    for (int i = 0; i < frame.GetTextCount(); ++i) {
        each(frame.GetAtText(i));
    }
}

}  // namespace

KGradingScope::KGradingScope(KPattern* pattern)
    : m_pattern(pattern), m_frame(KGroupShrink::DataFrameOf(pattern)) {
    if (!pattern || !m_frame) {
        return;
    }
    // Where the walk up starts: the rules of the piece's own objects, of its
    // outlines, graded points, reference points and base point.
    std::vector<KSource*> starts;
    auto start = [&](const KObject* object) {
        if (object) {
            m_objects.insert(object);
            starts.push_back(object->GetSource());
        }
    };
    for (int i = 0; i < pattern->GetPointCount(); ++i) {
        start(pattern->GetAtPoint(i));
    }
    ForEachDrawn(*pattern, start);
    start(pattern->GetCleanOutline());
    start(pattern->GetCoarseOutline());
    const KMarkData& grading = pattern->GetMarkData();
    start(grading.GetBasePoint());
    for (int i = 0; i < grading.GetMPointDataCount(); ++i) {
        const KMPointData* record = grading.GetAtMPointData(i);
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
    const std::unordered_set<const KSource*> upstream = KRuleParents(*m_frame).Upstream(starts);

    for (int i = 0; i < pattern->GetPointCount(); ++i) {
        AddPoint(pattern->GetAtPoint(i));
    }
    AddPoint(grading.GetBasePoint());
    for (int i = 0; i < grading.GetMPointDataCount(); ++i) {
        AddPoint(grading.GetAtMPointData(i)->GetPoint());
    }
    auto take = [&](KObject* object) {
        if (!object) {
            return;
        }
        m_objects.insert(object);
        if (auto* point = dynamic_cast<KPoint*>(object)) {
            AddPoint(point);
        }
    };
    for (int i = 0; i < m_frame->GetSourceCount(); ++i) {
        KSource* rule = m_frame->GetAtSource(i);
        if (!rule || !upstream.count(rule)) {
            continue;
        }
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
}

void KGradingScope::AddPoint(KPoint* point) {
    if (point && m_pointSet.insert(point).second) {
        m_points.push_back(point);
        m_objects.insert(point);
    }
}

bool KGradingScope::Holds(const KObject* object) const {
    return object && m_objects.count(object);
}

void KGradingScope::Recompute() const {
    if (!m_pattern) {
        return;
    }
    KDataLib* library = KGlobalData::GetSysDataLib();
    try {
        for (KSource* rule : m_rules) {
            for (int k = 0; k < rule->GetDataCount(); ++k) {
                if (KData* value = rule->GetAtData(k)) {
                    value->Computer(nullptr);
                }
            }
            rule->Create();
            if (dynamic_cast<const KMeasureData*>(rule->GetAtDest(0)) && library) {
                library->CreateSimpleDataList();
            }
        }
        m_pattern->GetFrameData().Create();
    } catch (...) {
        // As the whole recomputation: the work stops where it failed.
    }
    if (library) {
        library->CreateSimpleDataList();
    }
    m_pattern->CreatePATData();
}

void KGradingScope::RecreateObjects() const {
    if (m_frame) {
        ForEachDrawn(*m_frame, [this](KObject* object) {
            if (Holds(object)) {
                object->Create();
            }
        });
    }
}

void KGradingScope::CreateObjects() const {
    for (KSource* rule : m_rules) {
        const KObject* dest = rule->GetAtDest(0);
        if (dest && (dest->GetObjectID() != 1 ||
                     rule->GetSourceID() == KCurveFreePointSource::kSourceID)) {
            rule->Create();
        }
    }
}
