#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "drafttools/base/kpicklist.h"
#include "drafttools/digitized/ktoolparambase.h"

class KPattern;

// The second piece of a combining tool, copied beside the current piece: the
// corner points of its outline rule (points only, in the rule's order, held
// by value) and its clean outline, both moved by the same offset. The copies
// are what the tool draws and hit-tests; a node's index is the index of its
// point among the point parents of the second piece's outline rule.
struct PATTERN_NODE {
    KPattern* pattern = nullptr;  // not owned
    std::vector<KPoint> points;
    KPolygon outline;
};

// Joins two pieces along a seam into a new digitized piece "<name>-合并". The
// second piece is chosen with the right button (or Shift or Ctrl) and shown
// beside the current one as a node; then a node point A and the current
// piece's outline point B it meets, a node point C and the point D it meets
// are picked. The new piece runs along the current piece's longer part
// between B and D and the second piece's longer part between A and C, the
// latter carried by the similarity that takes A to B and C to D; every point
// is a new free reference point. Neither piece changes.
class KToolParamPATCombine : public KToolParamBase {
public:
    static constexpr unsigned kCommandId = 5128;
    // Distance between the current piece and the node, mm.
    static constexpr double kNodeGap = 100.0;

    KToolParamPATCombine(KDocument* document, KScrollView* view);
    ~KToolParamPATCombine() override;

    // A document, a view and a current frame; the window is not asked for.
    int IsUsable() override;
    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    // The joined piece from the five picks; 1 when made.
    int AddToDocument() override;
    int IsIdeal() override { return m_arrObject.IsEmpty() ? 1 : 0; }

    // The node, null when none or when its piece left the layer.
    const PATTERN_NODE* Node();
    const KPickList& Picks() const { return m_arrObject; }

    // The node of `other` placed beside `current`.
    void CreatePATNode(KPattern* current, KPattern* other);

    // The node services the combining tools share.
    // The node list of the piece moved by (dx, dy); null when the piece has
    // no clean outline made by an outline rule.
    static std::unique_ptr<PATTERN_NODE> CreatePATNode(KPattern* piece, double dx, double dy);
    // The offset that puts the other piece's node kNodeGap right of the
    // current piece's clean outline, level with its top.
    static KPoint NodeShift(const KPattern* current, const KPattern* other);
    // The index of the point in the node list (by pointer), -1 when there is
    // no list or the point is none of its nodes.
    static int FindNodePoint(const PATTERN_NODE* node, const KPoint* point);
    // The first node point under the local point (4 pixels), or null.
    static KPoint* FindNodePoint(KDC* dc, PATTERN_NODE* node, const KPoint& at);
    // The n-th point among the parents of the piece's clean-outline rule
    // (points counted only), or null.
    static KPoint* GetNodePoint(const KPattern* piece, int n);
    static KPoint* GetPATPoint(const KPattern* piece, int n) { return GetNodePoint(piece, n); }
    // The first point parent of the piece's clean-outline rule under the
    // local point (4 pixels), or null.
    static KPoint* FindPATPoint(KDC* dc, const KPattern* piece, const KPoint& at);
    // Whether the node's piece is still one of the document's pieces: after
    // a deletion or an undo it may be gone.
    static bool IsNodeAlive(const PATTERN_NODE* node);

private:
    // The copies of one piece's objects in the new piece, by original.
    using Copies = std::unordered_map<const KObject*, KObject*>;

    void ChooseSecondPiece();
    // Copies the piece's points (curve free points aside), curves, texts and
    // lines into the new piece. With a carrier (A', C', B, D) the points are
    // carried by it and A', C' stand for the copies of B and D.
    static void CopyObjects(KPattern* made, const KPattern* from, Copies& copies,
                            const std::vector<KPoint*>* carrier);
    // Marks, notches and mark lines of the piece onto the copies.
    static void CopyMarks(KPattern* made, KPattern* from, const Copies& copies);

    std::unique_ptr<PATTERN_NODE> m_pNode;
    // A, B, C, D in turn, the moving point last.
    KPickList m_arrObject;
};
