#pragma once

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class KFrame;
class KPolyline;

// One walk over the curves linked with a curve: its copies (curves whose rule
// in the rules frame links them to it, in rule-list order), their copies, its
// master, the master's other copies and so on, each curve reached once.
//
// The step is applied to each curve reached with the values to set, which it
// may replace by the values to pass further on (read back from the curve it
// updated). `from` is null when the walk descends to a copy and the curve it
// came from when it ascends to a master.
class KCurveLinkWalk {
public:
    // Up to two numbers handed from curve to curve.
    struct Values {
        double a = 0;
        double b = 0;
    };
    enum class Step {
        Applied,  // the curve was changed and the walk goes on from it
        Skipped,  // the curve stays unvisited and the walk does not go through it
        Stopped,  // the remaining curves of this level are not visited
    };
    using StepFunction = std::function<Step(KPolyline* curve, KPolyline* from, Values& values)>;

    // Indexes the copies among the frame's curve rules once.
    explicit KCurveLinkWalk(KFrame* rules);

    // Descends from the curve, ascends from it, then walks again from the
    // family's root when that is another curve. The curve itself is not
    // stepped; `values` are those it holds.
    void Run(KPolyline* start, const Values& values, const StepFunction& step);

    // The curves reached, the start first.
    const std::vector<KPolyline*>& GetVisited() const { return m_visited; }

private:
    void Descend(KPolyline* curve, const Values& values);
    void Ascend(KPolyline* curve, const Values& values);
    void Visit(KPolyline* curve, const Values& values);
    bool IsVisited(const KPolyline* curve) const { return m_values.contains(curve); }

    std::unordered_map<const KPolyline*, std::vector<KPolyline*>> m_copies;
    std::vector<KPolyline*> m_visited;
    std::unordered_map<const KPolyline*, Values> m_values;
    const StepFunction* m_step = nullptr;
};

// The master of a curve: the curve its curve rule links to; null without.
KPolyline* GetMasterCurve(const KPolyline* curve);
