#pragma once

#include <cstdint>
#include <memory>

#include "core/model/geometry/kpoint.h"
#include "drafttools/base/kbasetool.h"

class KLine;
struct KNewPoint;

// The perpendicular point: a new point on the perpendicular or the parallel
// to a base direction (two points, a straight line, or a curve's tangent)
// through a reference point E, whichever the pointer is nearer to. Finished
// on empty space (a typed distance from E), on a line or curve (where the
// perpendicular or parallel meets it) or on the base curve (a length along
// it). With one base point only, the new point lies on a clicked line or
// curve at a typed straight distance from it.
class KToolVertPoint : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5008;

    KToolVertPoint(KDocument* document, KScrollView* view);
    ~KToolVertPoint() override;
    KToolVertPoint(const KToolVertPoint&) = delete;
    KToolVertPoint& operator=(const KToolVertPoint&) = delete;

    // A document, a view and a current frame; the window is not asked for.
    int IsUsable() override;
    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // 0 when the value entry was cancelled or nothing can be built, else 1.
    int AddToDocument() override;
    int IsIdeal() override;

    KObject* GetBase() const { return m_base; }
    KPoint* GetReference() const { return m_reference; }
    const KPoint* GetRubberBand() const { return m_newPoint.get(); }
    // 1 perpendicular, 0 parallel: the mode of the last preview.
    int IsVert() const { return m_bVert; }

    // Feet of (x, y) on the perpendicular (GetVertPoint) or the parallel
    // (GetMapPoint) to the direction (a, b) → (c, d) through E (e, f).
    static void GetVertPoint(double& x, double& y, double a, double b, double c, double d,
                             double e, double f);
    static void GetMapPoint(double& x, double& y, double a, double b, double c, double d,
                            double e, double f);
    static void GetVORMPoint(double& x, double& y, double a, double b, double c, double d,
                             double e, double f, bool vert);
    // True (perpendicular) when the pointer is at least as near to the
    // perpendicular as to the parallel; (x, y) stay.
    static bool AutoGetVORM(double x, double y, double a, double b, double c, double d, double e,
                            double f);

private:
    // The base direction at the reference point; false without one.
    bool BaseDirection(KPoint& from, KPoint& to) const;
    // The candidate point T for the rubber band, setting the mode; false
    // without a direction (T is then the rubber band).
    bool Candidate(KPoint& t);
    // The build's rows, each filling the new point (its rule, values and
    // position) and the point the straight line starts from, if any. The
    // rows of a direction by two points (two base points, or a base line's
    // ends) are the same.
    bool BuildOnPoints(KNewPoint& built, const KPoint& t, KPoint* a, KPoint* b);
    bool BuildOnPoint(KNewPoint& built, KPoint*& lineFrom);
    bool BuildOnLine(KNewPoint& built, const KPoint& t, KPoint*& lineFrom);
    bool BuildOnCurve(KNewPoint& built, const KPoint& t, KPoint*& lineFrom);
    // Whether the click may finish on the object (null is empty space).
    bool IsTargetTaken(KObject* object) const;

    std::uint8_t m_bVert = 0;
    KObject* m_base = nullptr;
    KPoint* m_secondBase = nullptr;
    KPoint* m_reference = nullptr;
    std::unique_ptr<KPoint> m_newPoint;  // the rubber band, the tool's own
    KObject* m_target = nullptr;
};
