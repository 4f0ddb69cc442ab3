#pragma once

#include <vector>

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

class KPattern;

// Splits the current piece along a line drawn across it (a point on its
// clean outline, points and curves inside, a point on the outline again);
// each part the user keeps becomes a new piece "分割", the old outline on
// that side closed by the cut line, beside the old piece.
class KToolPATSeparate : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5102;

    KToolPATSeparate(KDocument* document, KScrollView* view);
    ~KToolPATSeparate() override;
    KToolPATSeparate(const KToolPATSeparate&) = delete;
    KToolPATSeparate& operator=(const KToolPATSeparate&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // Asks which parts to keep; 1 after OK.
    int AddToDocument() override;
    int IsIdeal() override;

    const KPickList& Picks() const { return m_picks; }

    // The release shared with the mirror tool: the temporaries go, the
    // document's objects stay, and the view repaints.
    static void ReleasePicks(KBaseTool& tool, KPickList& picks);

private:
    KPickList m_picks;

    // The piece of part 1 or 2 of the outline cut by the line (its picks
    // from A to B); 1 when made.
    int AddToDocument(int type, const std::vector<KObject*>& line);
};
