#pragma once

#include <memory>
#include <vector>

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"
#include "drafttools/digitized/ktoolparampatcombine.h"

class KPattern;
class KPolygon;

// Joins a second piece to the current one along a seam into a new piece
// "合并". A right click (or Shift or Ctrl) while idle chooses the second
// piece, whose copy is shown beside the current piece with its corners as
// nodes; the user then matches a node to a corner of the current piece,
// twice. The current piece's longer part between its two corners is kept as
// it is; the second piece's part follows it carried by similar-point rules,
// so that the nodes land on their corners.
class KToolPATCombine : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5114;
    // Distance between the current piece and the copy of the second, mm.
    static constexpr double kNodeGap = 100.0;
    static constexpr unsigned kKeyShift = 16;
    static constexpr unsigned kKeyControl = 17;

    KToolPATCombine(KDocument* document, KScrollView* view);
    ~KToolPATCombine() override;
    KToolPATCombine(const KToolPATCombine&) = delete;
    KToolPATCombine& operator=(const KToolPATCombine&) = delete;

    // A document, a view and a current frame; the window is not asked for.
    int IsUsable() override;
    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    // The combined piece; 1 when made.
    int AddToDocument() override;
    int IsIdeal() override;

    const PATTERN_NODE* Node() const { return m_node.get(); }
    const KPickList& Picks() const { return m_picks; }

    // The longer part of the outline's elements between the two points (by
    // element count, a tie giving the part through the outline's start), in
    // the rule's order, adjacent repeats removed; empty when either point is
    // not an element.
    static std::vector<KObject*> GetPolylineofOutline(const KPolygon* outline, const KPoint* a,
                                                      const KPoint* b);

protected:
    // The picks that complete a step (4 here): nodes at steps 0, 3, 5 and 6,
    // corner points of the current piece at steps 2 and 4.
    KToolPATCombine(KDocument* document, KScrollView* view, int picks);

    std::unique_ptr<PATTERN_NODE> m_node;
    KPickList m_picks;

private:
    int m_lastStep = 4;

    // Offers the other pieces and builds the node list of the chosen one.
    void ChooseSecondPiece();
    KPoint* FindNodePoint(KDC* dc, const KPoint& at);
    static KPoint* FindPATPoint(KDC* dc, const KPattern* piece, const KPoint& at);
};
