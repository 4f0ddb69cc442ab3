#pragma once

#include <memory>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "pattern/grading/kpointsewinfo.h"

class KLayer;
class KPattern;
class KPatternGroup;
class KPolygon;

// Builds a piece's coarse (cutting) outline from its clean outline and its
// seam data, unfolds it about the fold line and keeps the grain line. Made on
// the stack around one piece; it holds the piece without owning it. Every
// rebuild starts from scratch.
class KSewCreate {
public:
    // Held by value, room made once per outline: a record is too large for
    // the allocator's per-thread caches, and one allocation each made the
    // heap's sorted free lists a large share of grading a big layer.
    using SewList = std::vector<KPointSewInfo>;

    // Length (mm) of the probe lines and of the extensions of the ends.
    static constexpr double kProbeLength = 100;

    explicit KSewCreate(KPattern* pattern) : m_pattern(pattern) {}
    KSewCreate(const KSewCreate&) = default;
    KSewCreate& operator=(const KSewCreate&) = default;

    // 1 when the piece has a coarse outline.
    int IsSewed() const;
    // Gives the piece a coarse outline (owned by its data frame), builds it
    // and lays the default grain line. A piece without a data frame has no
    // owner for the outline and is left alone.
    void CreateSewStruct();
    // Clears the grain line and deletes the coarse outline.
    void DestorySewStruct();
    // Rebuilds the coarse outline; nothing without one.
    void CreateSewOutlineData();
    void DestorySewOutlineData();

    // Unfolds the polygon about the line through a and b: the drawn half up
    // to the fold edge, the whole mirrored half, then the rest of the drawn
    // half (2m points). Each vertex takes its corner or curve flag along.
    static void CreateHemOutline(KPolygon* polygon, KPoint a, KPoint b);
    // Turns the grain line about (cx, cy) parallel to p1-p2 and ties it to
    // them.
    void ParaSiLiuLine(KPoint* p1, KPoint* p2, double cx, double cy);

    static int IsSewedPAT(KPattern* pattern);
    static void CreateSewStructPAT(KPattern* pattern);
    static void DestorySewStructPAT(KPattern* pattern);
    static void CreateSewDataPAT(KPattern* pattern);
    static void DestorySewOutlineDataPAT(KPattern* pattern);

    // Layer-wide: rebuilds the cut of every piece that has one, in layer
    // order.
    static void CreateAllSewOutlineData(KLayer* layer);
    // 1 when a group of the layer holds the piece.
    static int IsPATInGroup(KLayer* layer, KPattern* pattern);
    // The piece's position in the group, -1 when absent.
    static int IsPATInGroup(KPatternGroup* group, KPattern* pattern);
    static KPatternGroup* FindPATInGroup(KLayer* layer, KPattern* pattern);
    // Out of every group of the layer, then into the group, or the layer's
    // selected group when none is given.
    static void PutPATInGroup(KLayer* layer, KPatternGroup* group, KPattern* pattern);
    static void PutPATOutGroup(KLayer* layer, KPattern* pattern);

    // The meeting point of the end of P with the start of Q (the lines of
    // the end segments, with fall-backs along the chains); false when they
    // do not meet.
    static bool IntersectSewLines(KPolyline& p, KPolyline& q, double* x, double* y);
    // |dx| and |dy| below 1, or the same object.
    static bool IsSamePoint(const KPoint* a, const KPoint* b);
    // Drops records without a usable seam line and merges a record into its
    // predecessor at the same point; the clean-line builder shares it.
    static void WeedSewInfo(SewList& list);
    // The record's edge from P (along the curve, turned to start at the end
    // nearer P, else straight to the next point) and its offset by the two
    // signed amounts; the clean-line builder shares it.
    static void BuildEdge(KPointSewInfo& record, const KPoint& p, const KObject* curve,
                          const KPoint* nextPoint, double d1, double d2);

private:
    void CreateSewInfo(SewList& list);
    void PrepareSew(SewList& list);
    void CreateSewOutline(SewList& list);
    void CreateHemOutline(SewList& list);
    void CreateHemOutline();
    void CreateSiLiuStruct();
    void DestorySiLiuStruct();
    void CreateSiLiu(double x1, double y1, double x2, double y2);
    void UpdateSiLiuData();
    // The corner at cur's point, between prev's seam line and cur's.
    static void BuildCorner(KPointSewInfo& prev, KPointSewInfo& cur);

    KPattern* m_pattern;  // not owned
};
