#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/model/rules/ksource.h"

class KPoint;
class KPolyline;

// How a linked copy of a curve was made; kept as the rule's last constant.
enum EnumCurveType : int {
    kCurvePlain = 0,          // same points as another curve, or a combining copy
    kCurveMirrorPoint = 1,    // mirrored through a centre point
    kCurveMirrorLine = 2,     // mirrored about a line through two points
    kCurveMirrorSixPoint = 3, // mirrored by the six-point symmetry form
    kCurveCarried = 4,        // carried from one pair of reference points to another
    kCurveMoved = 5,          // moved by the vector between two points
    kCurveRotated = 6,
    kCurveMovedRotated = 7,
    kCurvePartCopy = 9,       // linked copy of the part of a curve between two points
    kCurveWholeCopy = 10,     // linked copy of a whole curve
};

// The rule that produces a curve (a KPolyline) from its defining points.
//
// Sources: the points in curve order. Constants: one type value per point
// (0 corner, > 0 Bezier control point whose value is its weight, < 0 spline
// point), optionally followed by the curve type. Values: none, or the switch
// and the target length of a fixed-length curve. Extra sources: the link
// objects ([curve], [head, tail] or [curve, head, tail]).
class KCurveSource : public KSource {
public:
    static const KRuntimeClass classRecord;
    static constexpr long kSourceID = 1006;
    // Flattening tolerance of every stretch the construction builds.
    static constexpr double kFlatTolerance = 0.08;

    KCurveSource();
    explicit KCurveSource(KPolyline* curve);
    ~KCurveSource() override;

    const KRuntimeClass* GetRuntimeClass() const override { return &classRecord; }
    long GetSourceID() const override { return kSourceID; }
    int IsValidate() const override;
    // Rebuilds the curve, then adjusts a fixed-length curve to its length.
    int Create() override;
    int CreateData() override { return 1; }
    void Draw(KDC* dc) const override;
    void DrawSelect(KDC* dc) const override;
    int Selected(int group) override;
    int PropertyChanged(int group, int property, int choice) override;

    KPolyline* GetCurve() const;

    // Point list and types. Indexes are not checked beyond what the base
    // accessors do.
    // Appends the point with a new type constant, unless it is already last.
    void Add(KPoint* point, double type);
    void InsertAt(int index, KPoint* point, double type);
    // Removes point and type; the point itself is not deleted.
    void RemoveAt(int index);
    // Empties the point list and destroys every constant, curve type included.
    void RemoveAll();
    KPoint* GetAtPoint(int index) const;
    int GetPointSize() const { return GetSrcCount(); }
    int FindPoint(const KPoint* point) const;
    // The first point the pick square of 4 pixels hits.
    KPoint* FindPoint(KDC* dc, double x, double y) const;
    double GetAtType(int index) const;
    void SetAtType(int index, double type);
    // Corner -> spline point -> Bezier control point of weight 1 -> corner.
    void ReverseType(int index);
    double GetBesizerW(int index) const { return GetAtType(index); }
    void SetBesizerW(int index, double weight);
    // A key point has no rule or a rule other than a curve free point.
    int IsKeyPoint(int index) const;
    int IsFreePoint(int index) const;
    // The key points around a point: the nearest ruled non-free point before
    // it and at or after it; the first and last point when there is none.
    void GetPortPoint(int index, KPoint** before, KPoint** after) const;
    // Sets the ratios of free point `index`, negating the across ratio for
    // copies mirrored about a line.
    void SetFreePointData(int index, double along, double across, KPolyline* curve);

    // Curve type and links.
    void SetCurveType(EnumCurveType type);
    EnumCurveType GetCurveType() const;
    void SetLinkObject(KPolyline* curve);
    void SetLinkObject(KPoint* head, KPoint* tail);
    void SetLinkObject(KPolyline* curve, KPoint* head, KPoint* tail);
    KPolyline* GetLinkCurve() const;
    KPoint* GetHeadPoint() const;
    KPoint* GetTailPoint() const;

    // Construction.
    // Rebuilds the curve from the points; 0 for an invalid rule or fewer than
    // two points.
    int CreateOnce();
    // Scales the bulge of the curve's free points until its length is within
    // `tolerance` of `target`; 0 (points restored) when it cannot.
    int CreateDingChang(KPolyline* curve, double length, double target, double tolerance);

    // The unit vector from (x1, y1) towards (x2, y2); (0, 0) when they meet.
    static void Normoal(double& ux, double& uy, double x1, double y1, double x2, double y2);
    // Appends a chord-length cubic spline through the points x, y, with an
    // optional start and end tangent. Removes consecutive duplicates from x
    // and y and opens a closed spline by moving its last point (0.5, 0.5).
    static void CreateCurve(std::vector<double>& x, std::vector<double>& y, bool hasStart,
                            double sx, double sy, bool hasEnd, double ex, double ey,
                            std::vector<double>& X, std::vector<double>& Y, double tolerance);
    // Appends one rational quadratic Bezier segment over three control points
    // (parameters 0 .. 0.95: the end point is left to whoever follows).
    static void CreateBezier(std::span<const double> x, std::span<const double> y, double weight,
                             std::vector<double>& X, std::vector<double>& Y, double tolerance);
    // Appends the chain of Bezier segments over c control points, joined at
    // the midpoints of the inner control legs; weights[k] is segment k's.
    static void CreateBezier(std::span<const double> x, std::span<const double> y,
                             std::span<const double> weights, std::vector<double>& X,
                             std::vector<double>& Y, double tolerance);
    // The chord of a one-point arc: appends (x2, y2), then (x3, y3).
    static void CreateCircle(double x1, double y1, double x2, double y2, double x3, double y3,
                             std::vector<double>& X, std::vector<double>& Y, double tolerance);

    // Segments: segment k joins point k and point k + 1.
    static constexpr int kStraightSegment = 1;
    static constexpr int kSplineSegment = 2;
    static constexpr int kBezierSegment = 3;
    // 1 straight, 2 spline, 3 Bezier; 0 when no run claims it.
    int GetSegmentType(int k) const;
    // -(i + 1) for exactly point i, else k + 1 for the first segment whose
    // piece the pick hits, else 0.
    int PtOnSegment(KDC* dc, double x, double y) const;
    int PtOnSegment(double x, double y) const;
    // Appends interval q of the spline through the points, sampled every 6.
    static void CreateCurveSegment(std::vector<double>& x, std::vector<double>& y, bool hasStart,
                                   double sx, double sy, bool hasEnd, double ex, double ey, int q,
                                   std::vector<double>& X, std::vector<double>& Y,
                                   double tolerance);
    // Appends segment q of the Bezier chain over the control points.
    static void CreateBezierSegment(std::span<const double> x, std::span<const double> y,
                                    std::span<const double> weights, int q,
                                    std::vector<double>& X, std::vector<double>& Y,
                                    double tolerance);
    // Sets the weight of Bezier control point k so that its piece passes
    // through (x, y); unchanged when no weight in (0, 100) does.
    void ChangeBesizerW(int k, double x, double y);
    // Parameter t and weight w of the rational quadratic Bezier over the three
    // control points px, py that passes through (x, y). t is stored whenever
    // it exists; w only when it lies strictly between 0 and 100.
    static void GetWt(double& t, double& w, const double* px, const double* py, int unused,
                      double x, double y);

    // Owns the standalone rule of a cut curve and the points it sampled.
    // While the guard lives the curve follows that rule; when it goes, the
    // curve gets back the rule it had before (unless it was given another
    // meanwhile) and the standalone rule and its points are deleted. The
    // curve must outlive the guard.
    class SimulatorSource {
    public:
        explicit SimulatorSource(KPolyline* curve);
        SimulatorSource(const SimulatorSource&) = delete;
        SimulatorSource& operator=(const SimulatorSource&) = delete;
        ~SimulatorSource();

        KCurveSource* GetRule() const { return m_rule.get(); }
        // The rule the curve had before and gets back.
        KSource* GetPrevious() const { return m_previous; }

    private:
        friend class KCurveSource;
        // Appends an owned copy of the point to the standalone rule.
        void Add(const KPoint& point, double type);

        KPolyline* m_curve;
        KSource* m_previous;
        std::vector<std::unique_ptr<KPoint>> m_points;
        std::unique_ptr<KCurveSource> m_rule;
    };

    // A standalone rule over samples of a cut curve, installed as the curve's
    // rule for as long as the returned guard lives; null when the curve has
    // no cut or the cut changes nothing.
    static std::unique_ptr<SimulatorSource> CreateSimulatorSource(KPolyline* curve,
                                                                  double tolerance);
    // Ends a standalone copy at once: the same as letting its guard go.
    static void DestorySimulatorSource(std::unique_ptr<SimulatorSource> standalone);

private:
    enum class RunKind { Corner, Bezier, Spline };
    // A stretch of points of one kind, first index c to last index v; for a
    // spline run the types of its neighbours, S before and E after.
    struct Run {
        RunKind kind;
        int c;
        int v;
        double S = 0;
        double E = 0;
    };
    // What a spline run contributes, by its length and its neighbours.
    enum class SplineShape { Nothing, OnePoint, ArcForward, ArcBackward, Spline };
    struct SplinePlan {
        SplineShape shape = SplineShape::Nothing;
        int first = 0;  // the points the spline runs through
        int last = 0;
        bool hasStart = false;
        bool hasEnd = false;
    };

    // The runs of the points, the first and last point counting as corners
    // whatever their stored type.
    std::vector<Run> WalkRuns() const;
    // Stores the corner type of the first and last point, as the
    // construction leaves them.
    void MakeEndsCorners();
    // The type of point i as the runs see it: 0 at either end.
    double RunType(int i) const;
    static SplinePlan PlanSpline(const Run& run);
    void PointCoordinates(int first, int last, std::vector<double>& x,
                          std::vector<double>& y) const;
    // The control points and weights of a Bezier run.
    void BezierControls(const Run& run, std::vector<double>& x, std::vector<double>& y,
                        std::vector<double>& weights) const;
    // Appends the chord that stands for the one-point arc of a spline run
    // beside a Bezier run: onward from the point, or up to it.
    void AppendArc(const Run& run, bool forward, std::vector<double>& X,
                   std::vector<double>& Y) const;
    // Start and end tangents of a planned spline.
    void PlanTangents(const SplinePlan& plan, double& sx, double& sy, double& ex,
                      double& ey) const;
    // The curve's samples before any cut: appends to X and Y, and to T (when
    // given) a type value per sample. 0 with fewer than two points.
    int BuildSamples(std::vector<double>& X, std::vector<double>& Y, std::vector<double>* T,
                     double tolerance);
    // Appends the piece of segment k; 1 when a run claims it. `kind` gets
    // the segment type.
    int CreateMixCurveSegment(int k, std::vector<double>& X, std::vector<double>& Y,
                              double tolerance, int* kind = nullptr) const;
    // The hit test shared by both forms of PtOnSegment.
    template <typename Hit>
    int FindSegment(double x, double y, Hit hit) const;
    int GetSimulatorPoint(std::vector<double>& X, std::vector<double>& Y, std::vector<double>& T,
                          double tolerance);
    // The fixed-length switch and length, when the rule has exactly two values.
    KData* GetFixedSwitch() const;
    KData* GetFixedLength() const;
};
