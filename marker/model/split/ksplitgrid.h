#pragma once

#include <vector>

class KDC;
class KFile;

// The split lines of a bed: vertical lines at x positions and horizontal
// lines at y positions, in millimetres, kept ascending by the operations
// that add or remove lines.
class KSplitGrid {
public:
    KSplitGrid() = default;
    KSplitGrid(const KSplitGrid& other) = default;
    virtual ~KSplitGrid();
    virtual KSplitGrid& operator=(const KSplitGrid& other);

    void AddXSplit(double x);
    void AddYSplit(double y);
    // Replaces line i without sorting; nothing outside the list.
    void SetAtXSplit(int i, double v);
    void SetAtYSplit(int i, double v);
    double GetAtXSplit(int i) const { return m_x[i]; }
    double GetAtYSplit(int i) const { return m_y[i]; }
    int GetXSplitCount() const { return static_cast<int>(m_x.size()); }
    int GetYSplitCount() const { return static_cast<int>(m_y.size()); }
    void RemoveAtXSplit(int i);
    void RemoveAtYSplit(int i);
    void RemoveAllXSplit() { m_x.clear(); }
    void RemoveAllYSplit() { m_y.clear(); }

    // Scales by (1 + f) each direction whose factor is not -1.
    void Shrink(double fx, double fy);
    // Takes shrink ratios (a ratio of exactly 1 counts as factor 1) and
    // divides by (1 + f) where f is neither -1 nor 0.
    void ReverseShrink(double rx, double ry);

    // The first line within 4 device units of the coordinate (strictly);
    // -1 when none.
    int FindSplitX(const KDC* dc, double x, double y) const;
    int FindSplitY(const KDC* dc, double x, double y) const;
    // The first line within x1 .. x2 (ends included); -1 when none.
    int RectOnSplitX(double x1, double y1, double x2, double y2) const;
    int RectOnSplitY(double x1, double y1, double x2, double y2) const;
    // d: the move that puts the nearer rectangle edge on that line (a tie
    // takes the far edge); the line's index or -1 with d = 0.
    int NearestSplitX(double& d, double x1, double y1, double x2, double y2) const;
    int NearestSplitY(double& d, double x1, double y1, double x2, double y2) const;
    // 1 when either direction found a line.
    int NearestSplit(double& dx, double& dy, double x1, double y1, double x2, double y2) const;

    // The current form: i32 n, n doubles, the same for y.
    bool Save(KFile* file) const;
    // Empties both lists; from 5.0 the current form, earlier i32 n then
    // n - 1 doubles (none for n <= 1), unsorted. False, with the lists as
    // they were, on a short record.
    bool Load(KFile* file, double version);

private:
    std::vector<double> m_x;
    std::vector<double> m_y;
};
