#pragma once

#include <vector>

class KDPoint;

// The grading data of one digitized point: step i moves it from size i to
// size i + 1 (size 0 is the digitized position). dx and dy are always equally
// long.
class KDData {
public:
    KDData() = default;
    explicit KDData(KDPoint* point) : m_point(point) {}

    KDPoint* GetPoint() const { return m_point; }
    void SetPoint(KDPoint* point) { m_point = point; }
    int GetCount() const { return static_cast<int>(m_dx.size()); }
    void Add(double dx, double dy) {
        m_dx.push_back(dx);
        m_dy.push_back(dy);
    }

    std::vector<double> m_dx;
    std::vector<double> m_dy;

private:
    KDPoint* m_point = nullptr;  // in the piece's point table, not owned
};
