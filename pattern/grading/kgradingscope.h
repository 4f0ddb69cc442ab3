#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

class KFrame;
class KGradingRun;
class KObject;
class KPattern;
class KPoint;
class KSource;

// What one grading step of a piece reads and writes in the shared data
// frame: the rules of the piece's objects, graded points and base point with
// every rule above them (the parent relation the data frame is ordered by),
// kept in the frame's order, and the points and drawn objects of those rules
// and of the piece. A step snapshots, moves, recomputes and restores only
// these, so its work does not grow with the other pieces of the layer.
class KGradingScope {
public:
    // With a run of its own.
    explicit KGradingScope(KPattern* pattern);
    // Within a run over the piece's data frame, which must outlive the scope.
    KGradingScope(KPattern* pattern, const KGradingRun& run);
    ~KGradingScope();
    KGradingScope(const KGradingScope&) = delete;
    KGradingScope& operator=(const KGradingScope&) = delete;

    // Adds a point the step moves or reads (hem ends).
    void AddPoint(KPoint* point);

    // Each point once, in the order met.
    const std::vector<KPoint*>& Points() const { return m_points; }
    // The piece's recomputation limited to the scope: its rules in the data
    // frame's order, the frame data, then the piece's own data.
    void Recompute() const;
    // The scope's lines, polylines, compound lines, outlines and texts re-run
    // in that order, each kind in the data frame's order.
    void RecreateObjects() const;
    // The scope's rules whose first destination is not a point, and its
    // point-on-curve rules, re-run.
    void CreateObjects() const;

private:
    void Build(const KGradingRun& run);

    std::unique_ptr<KGradingRun> m_ownRun;
    KPattern* m_pattern;
    KFrame* m_frame;
    std::vector<KSource*> m_rules;
    // The scope's drawn objects of the data frame, in RecreateObjects' order.
    std::vector<KObject*> m_drawn;
    std::vector<KPoint*> m_points;
    std::unordered_set<const KPoint*> m_pointSet;
    std::unordered_set<const KObject*> m_objects;
};
