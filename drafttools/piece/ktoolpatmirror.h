#pragma once

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

class KPattern;
class KPoint;

// A symmetric piece from one side of the current piece: two points on its
// clean outline give the mirror line; each side the user keeps becomes a
// new piece "镜像", that side's outline followed by its mirror image, bound
// to it by symmetric-point rules.
class KToolPATMirror : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5107;

    KToolPATMirror(KDocument* document, KScrollView* view);
    ~KToolPATMirror() override;
    KToolPATMirror(const KToolPATMirror&) = delete;
    KToolPATMirror& operator=(const KToolPATMirror&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The piece of the part last chosen; 1 when made.
    int AddToDocument() override;
    int IsIdeal() override;

    const KPickList& Picks() const { return m_picks; }

private:
    KPickList m_picks;

    // The symmetric piece of part 1 or 2 about the line P-Q; 1 when made.
    int AddToDocument(int part, KPoint* p, KPoint* q);
};
