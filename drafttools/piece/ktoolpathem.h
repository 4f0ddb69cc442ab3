#pragma once

#include <vector>

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

class KObject;
class KSource;

// Folds a strip of the current piece over a straight side, as for a hem cut
// in one with the piece: the user draws a fold line across the piece (a
// point on its clean outline, points and curves inside, a point on the
// outline again), then clicks a straight side. The new piece "对折" is the
// old outline with the strip between the side and the fold line mirrored
// about the side inserted at it, bound to the strip by symmetric-point
// rules. It has no parent frame.
class KToolPATHem : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5106;

    KToolPATHem(KDocument* document, KScrollView* view);
    ~KToolPATHem() override;
    KToolPATHem(const KToolPATHem&) = delete;
    KToolPATHem& operator=(const KToolPATHem&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The folded piece; 1 when made.
    int AddToDocument() override;
    int IsIdeal() override;

    const KPickList& Picks() const { return m_picks; }
    bool IsDrawing() const { return m_drawing != 0; }

    // The index i of the rule's parents with parent i the first object and
    // parent (i + 1) mod count the second; -1 when there is none.
    static int FindSegment(const KSource* rule, const KObject* first, const KObject* second);

private:
    KPickList m_picks;
    int m_drawing = 0;
};
