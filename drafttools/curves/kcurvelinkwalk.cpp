/*
 * Indexes, once per walk object, which copies link to each master curve, then walks from a start
 * curve. It goes down through copies and up through masters, then again from the family's root.
 * The step is called on each curve not yet visited, and the values each curve passed on are
 * recorded for later passes.
 */
#include "drafttools/curves/kcurvelinkwalk.h"

#include "core/model/geometry/kpolyline.h"
#include "core/model/rules/kcurvesource.h"
#include "pattern/model/kframe.h"

KPolyline* GetMasterCurve(const KPolyline* curve) {
    const auto* rule = curve ? dynamic_cast<const KCurveSource*>(curve->GetSource()) : nullptr;
    return rule ? rule->GetLinkCurve() : nullptr;
}

KCurveLinkWalk::KCurveLinkWalk(KFrame* rules) {
    for (int i = 0; rules && i < rules->GetSourceCount(); ++i) {
        const KSource* rule = rules->GetAtSource(i);
        if (!rule || rule->GetSourceID() != KCurveSource::kSourceID) {
            continue;
        }
        const auto* curveRule = dynamic_cast<const KCurveSource*>(rule);
        // A curve rule's first result is taken as the copy curve. A rule whose result is no
        // polyline, or which links to no master, is left out of the map.
        auto* copy = dynamic_cast<KPolyline*>(rule->GetAtDest(0));
        KPolyline* master = curveRule ? curveRule->GetLinkCurve() : nullptr;
        if (copy && master) {
            m_copies[master].push_back(copy);
        }
    }
}

void KCurveLinkWalk::Run(KPolyline* start, const Values& values, const StepFunction& step) {
    m_visited.clear();
    m_values.clear();
    m_step = &step;
    Visit(start, values);
    Descend(start, values);
    Ascend(start, values);
    // The root is the first visited curve that has no master. The second pass from it uses the
    // values recorded for it, and any curve already visited is skipped. Only curves still
    // unreached, such as ones a step skipped before, are stepped again.
    KPolyline* root = nullptr;
    for (KPolyline* curve : m_visited) {
        if (!GetMasterCurve(curve)) {
            root = curve;
            break;
        }
    }
    if (root && root != start) {
        // at() finds the root here, because Visit recorded values for every curve in m_visited.
        const Values rootValues = m_values.at(root);
        Descend(root, rootValues);
        Ascend(root, rootValues);
    }
    m_step = nullptr;
}

void KCurveLinkWalk::Visit(KPolyline* curve, const Values& values) {
    m_visited.push_back(curve);
    m_values[curve] = values;
}

void KCurveLinkWalk::Descend(KPolyline* curve, const Values& values) {
    const auto found = m_copies.find(curve);
    if (found == m_copies.end()) {
        return;
    }
    // Copied: a step may add rules, never curve rules, so the list holds.
    const std::vector<KPolyline*> copies = found->second;
    for (KPolyline* copy : copies) {
        if (IsVisited(copy)) {
            continue;
        }
        Values passed = values;
        // Each copy gets its own copy of the incoming values, so a step's replacement affects only
        // that copy's subtree. from is null on the way down.
        const Step step = (*m_step)(copy, nullptr, passed);
        // Stopped abandons only the remaining copies at this level. The callers above go on with
        // their own loops.
        if (step == Step::Stopped) {
            return;
        }
        if (step == Step::Applied) {
            Visit(copy, passed);
            Descend(copy, passed);
        }
    }
}

void KCurveLinkWalk::Ascend(KPolyline* curve, const Values& values) {
    KPolyline* master = GetMasterCurve(curve);
    if (!master || IsVisited(master)) {
        return;
    }
    Values passed = values;
    // Skipped and Stopped both end the climb at this master.
    if ((*m_step)(master, curve, passed) != Step::Applied) {
        return;
    }
    Visit(master, passed);
    Ascend(master, passed);
    Descend(master, passed);
}
