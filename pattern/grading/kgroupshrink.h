#pragma once

#include <vector>

class KFrame;
class KPattern;
class KPoint;
class KPatternGroup;

// Group shrinkage of one grading step: scales the piece's data frame by the
// shrinkage of its pattern group, along the grain line turned by the grading
// data's shrink angle, about the base point.
class KGroupShrink {
public:
    KGroupShrink(KPatternGroup* group, KPattern* pattern) : m_group(group), m_pattern(pattern) {}
    virtual ~KGroupShrink() = default;

    // False when there was nothing to do (no group, both shrinkages 0).
    // Without a point list every point of the data frame (see ScaleFrame)
    // moves; with one, only those points, each listed once.
    bool ShrinkPoints(const std::vector<KPoint*>* points = nullptr);
    // Re-runs the rules of the frame's lines, polylines, compound lines,
    // outlines and texts, in that order; true.
    static bool RecreateObjects(KFrame* frame);

    // s / (100 - s); 0 at 100 %, where the factor is not defined.
    static double Factor(double percent);
    // Every point of the frame, and every point of its curve rules that the
    // frame does not list, turned by -angle (radians) about the pivot,
    // scaled by (1 + fx, 1 + fy) and turned back.
    static void ScaleFrame(KFrame* frame, double px, double py, double angle, double fx,
                           double fy);
    // The frame whose points a piece's rules move: its data frame, or the
    // piece itself when it is not linked.
    static KFrame* DataFrameOf(KPattern* pattern);

private:
    KPatternGroup* m_group;
    KPattern* m_pattern;
};
