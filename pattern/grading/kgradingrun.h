#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "pattern/grading/kruleparents.h"

class KFrame;
class KMeasureData;
class KObject;
class KSource;

// What every grading step of a run reads from the shared data frame and
// that no step changes: the rule relation with its name table, each rule's
// place in the frame's rule list, and the frame's drawn objects (lines,
// polylines, compound lines, outlines, texts, each kind in the frame's
// order) with their places. Built once for a run over many pieces and sizes,
// so that a step's scope costs what the piece stands on, not the frame.
class KGradingRun {
public:
    // A null frame makes an empty run.
    explicit KGradingRun(KFrame* dataFrame);

    // A run over the frame for a command that grades one piece: the run the
    // last such command on this thread made when the frame still lists what
    // it listed then (so one user grading piece after piece does not build a
    // run per piece), else a new one. The caller holds it for the command.
    static std::shared_ptr<const KGradingRun> ForFrame(KFrame* dataFrame);

    // Calls each(object) for the frame's lines, polylines, compound lines,
    // outlines and texts, in that order.
    template <typename Frame, typename Each>
    static void ForEachDrawn(Frame& frame, Each each) {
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

    KFrame* Frame() const { return m_frame; }
    // False once the frame has gained or lost rules or drawn objects: the
    // places recorded no longer stand, and a new run is needed.
    bool IsCurrent() const;
    // Whether a run built over the frame now would be this one: the frame
    // lists the same rules, drawn objects and measurements (with the same
    // names and rules), in the same order. One pass over the lists.
    bool Matches(const KFrame* frame) const;
    const KRuleParents& Parents() const { return m_parents; }
    // -1 for a rule the frame does not list.
    int RulePlace(const KSource* rule) const;
    // -1 for an object that is not one of the frame's drawn objects.
    int DrawnPlace(const KObject* object) const;
    KObject* DrawnAt(int place) const { return m_drawn[static_cast<size_t>(place)]; }

private:
    struct Measure {
        const KMeasureData* measure;
        const KSource* rule;
        std::string name;
        bool operator==(const Measure&) const = default;
    };
    static std::array<int, 6> Counts(const KFrame& frame);
    static std::vector<Measure> Measures(const KFrame& frame);

    KFrame* m_frame;
    KRuleParents m_parents;
    std::unordered_map<const KSource*, int> m_rulePlaces;
    std::vector<KObject*> m_drawn;
    std::unordered_map<const KObject*, int> m_drawnPlaces;
    // The frame's rule count and drawn object counts by kind, when built.
    std::array<int, 6> m_counts{};
    // What the run was built from, as the frame listed it.
    std::vector<const KSource*> m_rules;
    std::vector<const KObject*> m_drawnListed;
    std::vector<Measure> m_measures;
};
