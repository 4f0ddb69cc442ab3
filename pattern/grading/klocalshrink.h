#pragma once

class KPattern;
class KPolygon;
class KShrinkData;

// Local shrinkage of one grading step: stretches the piece's clean and
// coarse outlines by its shrinkage marks, along each mark's line growing with
// the distance from it and uniformly across it, on the mark's side.
class KLocalShrink {
public:
    explicit KLocalShrink(KPattern* pattern) : m_pattern(pattern) {}
    virtual ~KLocalShrink() = default;

    void ShrinkOutlines();

    // r / (1 - r); 0 at a rate of 1, where the stretch is not defined.
    static double Factor(double rate);
    // One mark applied to an outline.
    static void ShrinkOutline(KPolygon& outline, const KShrinkData& mark);

private:
    KPattern* m_pattern;
};
