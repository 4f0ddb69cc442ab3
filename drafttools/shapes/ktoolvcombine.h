#pragma once

#include <vector>

#include "core/model/geometry/kcomline.h"
#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

class KPolyline;

// The V-combine preview: the members of a chain are picked (the first
// list), a right click turns to the legs of the openings (the second list,
// two per junction); once the legs fit the chain the shape with every
// opening closed is computed and shown dotted. Nothing is added to the
// document and no undo step is taken.
class KToolVCombine : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5023;

    // One member or leg, held by value: a whole line or curve (part flag 0)
    // between its rule's ends, or the straight piece or the curve's part
    // between two picked points (part flag 1). Nothing is owned.
    struct VCOMBINELINE {
        bool partFlag = false;
        KPoint* first = nullptr;
        KPoint* second = nullptr;
        KPolyline* curve = nullptr;
    };

    KToolVCombine(KDocument* document, KScrollView* view);
    ~KToolVCombine() override;
    KToolVCombine(const KToolVCombine&) = delete;
    KToolVCombine& operator=(const KToolVCombine&) = delete;

    // Side 1, everything emptied, the selection cleared (command 18).
    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // Turns the legs to start at their end nearer the chain, then computes
    // the shape into the two results; 1.
    int AddToDocument() override;
    int IsIdeal() override;

    // 1 while the chain is picked, 2 while the legs are.
    int Side() const { return m_side; }
    const std::vector<VCOMBINELINE>& FirstList() const { return m_first; }
    const std::vector<VCOMBINELINE>& SecondList() const { return m_second; }
    const KComline& FirstResult() const { return m_firstResult; }
    const KComline& SecondResult() const { return m_secondResult; }
    const KPickList& Picks() const { return m_picks; }

private:
    void EmptyLists();
    void EmptyResults();
    // Picks a whole line or curve, or starts a part at a point.
    void PickWhole(KObject* hit, const KPoint& local, std::vector<VCOMBINELINE>& list);
    void _PrepareVCombine();
    static void _PrepareVCombine12(const VCOMBINELINE& m1, const VCOMBINELINE& m2,
                                   VCOMBINELINE& l1, VCOMBINELINE& l2);

    int m_side = 1;
    std::vector<VCOMBINELINE> m_first;
    std::vector<VCOMBINELINE> m_second;
    KComline m_firstResult;
    KComline m_secondResult;
    // [point, R] or [point, curve, R]: a part being picked.
    KPickList m_picks;
};
