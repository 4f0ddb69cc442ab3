#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "marker/view/karrangebasewnd.h"
#include "marker/view/karrangefilterbar.h"
#include "platform/surface/kfont.h"

class KMBed;

// One thumbnail cell of the list window.
struct ViewPort {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    // Width and height enlarged by an eighth; handed on, not read.
    int widthEx = 0;
    int heightEx = 0;
    double scale = 1.0;  // pixels per millimetre
};

// The pieces of the selected bed to show, filtered by file, group and size
// (an index out of range lets all through), in the order of the sort.
void CollectArrangePieces(const KMBed* bed, std::vector<KMMarkEnding*>& list, KMA_SORT sort,
                          int file, int group, int size);
// The common thumbnail scale, pixels per millimetre: the largest piece box
// fits a cell; 1.0 for an empty list or a flat extent.
double GetArrangeScale(const std::vector<KMMarkEnding*>& list);

// The list of pieces to place, without its window: a grid of thumbnails at
// one scale, each with two labels (placed left|right copies, and the copies
// still wanted), under a bar of buttons that filters by file, group and
// size. The vertical scroll bar moves the grid, the horizontal one only the
// bar. A right click cancels a pending drag.
class KArrangeListWnd : public KArrangeBaseWnd {
public:
    static constexpr int kMarginX = 16;
    static constexpr int kMarginY = 16;
    static constexpr int kGapX = 8;
    static constexpr int kGapY = 8;
    static constexpr int kCellWidth = 64;
    static constexpr int kCellHeight = 64;
    static constexpr int kBarGap = 10;
    static constexpr const char* kAllText = "全";
    static constexpr const char* kFontName = "宋体";

    explicit KArrangeListWnd(KMaker& maker);
    ~KArrangeListWnd() override;

    int GetFileFilter() const { return m_fileFilter; }
    int GetGroupFilter() const { return m_groupFilter; }
    int GetSizeFilter() const { return m_sizeFilter; }
    void SetFilters(int file, int group, int size);
    double GetThumbnailScale() const { return m_scale; }
    const KArrangeFilterBar& GetFilterBar() const { return *m_bar; }

    // The list as now shown.
    std::vector<KMMarkEnding*> Collect() const;
    void GetColRow(int count, int& cols, int& rows) const;
    void GetDocumentSize(int count, int& width, int& height) const;
    void InitScroll();
    // The cell of list entry i (no scroll of the bar).
    ViewPort GetCell(int index, int cols, int labelHeight) const;
    // The height of the first label in the window's font; 0 for an empty
    // list.
    int GetLabelHeight(const std::vector<KMMarkEnding*>& list) const;
    // Label 1 (name, placed left|right) and label 2 (size, copies to place).
    std::string FirstLabel(const KMMarkEnding& piece) const;
    std::string SecondLabel(const KMMarkEnding& piece) const;

    bool GetScrollInfo(bool vertical, int& low, int& high, int& position) const override;
    void OnScroll(bool vertical, int code, int track) override;

    // A click on the filter bar only filters; elsewhere the pick.
    void OnLButtonDown(KDevicePoint point) override;
    void OnRButtonDown(KDevicePoint point) override;
    KMMarkEnding* HitTest(KDevicePoint point, int32_t& px, int32_t& py) override;

    // The thumbnail of the piece in the cell.
    void Draw(KSurface& dc, const ViewPort& cell, const KMMarkEnding& piece) const;

protected:
    void OnDraw(KSurface& dc) override;
    double GetDisplayFactor() const override { return m_scale; }
    // The scroll ranges are set afresh.
    void OnSize() override { InitScroll(); }

private:
    struct ScrollBar {
        int low = 0;
        int high = 0;
        int position = 0;
    };
    void BuildFilterBar(const KSurface& dc);
    KFont WindowFont() const;

    std::unique_ptr<KArrangeFilterBar> m_bar;
    int m_fileFilter = -1;
    int m_groupFilter = -1;
    int m_sizeFilter = -1;
    double m_scale = 1.0;
    ScrollBar m_hScroll;
    ScrollBar m_vScroll;
    // Measures the labels outside a drawing.
    std::unique_ptr<KSurface> m_measure;
};
