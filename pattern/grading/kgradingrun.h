#pragma once

#include <unordered_map>
#include <vector>

#include "pattern/grading/kruleparents.h"

class KFrame;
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
    const KRuleParents& Parents() const { return m_parents; }
    // -1 for a rule the frame does not list.
    int RulePlace(const KSource* rule) const;
    // -1 for an object that is not one of the frame's drawn objects.
    int DrawnPlace(const KObject* object) const;
    KObject* DrawnAt(int place) const { return m_drawn[static_cast<size_t>(place)]; }

private:
    KFrame* m_frame;
    KRuleParents m_parents;
    std::unordered_map<const KSource*, int> m_rulePlaces;
    std::vector<KObject*> m_drawn;
    std::unordered_map<const KObject*, int> m_drawnPlaces;
};
