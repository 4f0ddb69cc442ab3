#pragma once

#include <cstddef>
#include <vector>

class IIPolyline;
class IIPrintFile;

// Polylines of the plotting server gathered for one print file, in the order
// made. What is still held when the list goes is released.
class KPlotPolylines {
public:
    KPlotPolylines() = default;
    KPlotPolylines(const KPlotPolylines&) = delete;
    KPlotPolylines& operator=(const KPlotPolylines&) = delete;
    ~KPlotPolylines();

    // A new polyline with its line type and data value, appended; null when
    // the server refused it (the element is then dropped).
    IIPolyline* Add(long lineType, long data);
    int GetCount() const { return static_cast<int>(m_polylines.size()); }
    IIPolyline* GetAt(int i) const { return m_polylines[static_cast<size_t>(i)]; }
    // Hands every polyline, in order, to a new print file; null (the list
    // kept) when the list is empty or the server refused the file.
    IIPrintFile* TakeIntoPrintFile();

private:
    std::vector<IIPolyline*> m_polylines;
};
