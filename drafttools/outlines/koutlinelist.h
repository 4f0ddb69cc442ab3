#pragma once

#include <utility>
#include <vector>

class KObject;
class KPoint;

// A working copy of a piece outline's element list (the parents of its
// outline rule): points, and curves each meaning its part between the
// elements beside it. The elements are not owned.
class KOutlineList {
public:
    KOutlineList() = default;
    explicit KOutlineList(std::vector<KObject*> elements) : m_elements(std::move(elements)) {}
    ~KOutlineList();

    std::vector<KObject*>& Elements() { return m_elements; }
    const std::vector<KObject*>& Elements() const { return m_elements; }
    int GetSize() const { return static_cast<int>(m_elements.size()); }
    KObject* GetAt(int i) const;

    // The element whose segment holds (x, y): between two points, the first
    // point's index with flag 0 (the second's when (x, y) is exactly it); on
    // the part of a curve between the points beside it, the curve's index
    // with flag 1. -1 with fewer than 2 elements or when nothing holds it.
    int FindSegment(double x, double y, int& flag) const;
    // Places the point into the list where FindSegment puts it: after the
    // found point (0), or after the curve followed by the same curve again,
    // so that the curve stands on both sides of it (1). 0 as well when the
    // point is listed already; -1 when no segment holds it.
    int InsertPoint(KPoint* point);
    // The index of the first entry equal to the element, -1.
    int Find(const KObject* element) const;

private:
    std::vector<KObject*> m_elements;
    // Kept for the callers that fill it; nothing here uses it.
    std::vector<int> m_marks;
};
