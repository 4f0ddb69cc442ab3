/*
 * Holds the measuring grid settings of the marker view as a plain value: two show flags, the grid
 * size in x and y, and the colours of the grid and the mouse grid. Copies are member-wise. A new
 * grid has both flags 0, a 1 by 1 size and its two preset colours.
 */
#pragma once

#include <cstdint>

class KFile;

// The measuring grid of the marker view.
class KMeasureGrid {
public:
    KMeasureGrid() = default;
    KMeasureGrid(const KMeasureGrid& other) = default;
    KMeasureGrid& operator=(const KMeasureGrid& other) = default;
    virtual ~KMeasureGrid();

    int32_t GetShowMeasureGrid() const { return m_showGrid; }
    void SetShowMeasureGrid(int32_t show) { m_showGrid = show; }
    int32_t GetShowMouseGrid() const { return m_showMouseGrid; }
    void SetShowMouseGrid(int32_t show) { m_showMouseGrid = show; }
    void GetMeasureGridSize(double& x, double& y) const;
    void SetMeasureGridSize(double x, double y);
    int32_t GetMeasureGridColor() const { return m_gridColor; }
    void SetMeasureGridColor(int32_t color) { m_gridColor = color; }
    int32_t GetMeasureMouseGridColor() const { return m_mouseGridColor; }
    void SetMeasureMouseGridColor(int32_t color) { m_mouseGridColor = color; }

    // 32 bytes, no version.
    bool Save(KFile* file) const;
    // False and unchanged on a short record.
    bool Load(KFile* file);

private:
    int32_t m_showGrid = 0;
    int32_t m_showMouseGrid = 0;
    double m_sizeX = 1.0;
    double m_sizeY = 1.0;
    int32_t m_gridColor = 0x808080;
    int32_t m_mouseGridColor = 0xFF0000;
};
