#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface/kdevicetypes.h"

class KSurface;

// One button of the list window's filter bar.
class KArrangeButton {
public:
    virtual ~KArrangeButton() = default;

    int m_selected = 0;
    std::string m_text;
    int m_reserved = 0;
    KDeviceRect m_rect;
    int m_visible = 1;
};

// A row of equally wide buttons laid left to right from its origin.
class KArrangeButtonRow {
public:
    virtual ~KArrangeButtonRow() = default;

    KArrangeButton* Add(const std::string& text, bool selected);
    // Button width from the longest text in GBK bytes, height from "M", both
    // in the surface's font; the visible buttons laid out without gaps.
    void Measure(const KSurface& dc);
    // (x, y, x + visible buttons × width, y + height).
    KDeviceRect GetRect() const;
    // The visible button holding the point, or -1.
    int HitButton(KDevicePoint point) const;
    // That button alone selected.
    void Select(int index);
    // The selected button, or -1.
    int GetSelected() const;
    // Grey buttons, the text centred, red when selected, framed.
    void Draw(KSurface& dc) const;

    std::string m_text;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_buttonWidth = 30;
    int32_t m_buttonHeight = 20;
    std::vector<std::unique_ptr<KArrangeButton>> m_buttons;
};

// The three rows of the list window's filter: files, groups, sizes.
class KArrangeFilterBar {
public:
    virtual ~KArrangeFilterBar() = default;

    KArrangeButtonRow* AddRow(int32_t x, int32_t y);
    void RemoveAll() { m_rows.clear(); }
    void Draw(KSurface& dc) const;

    std::vector<std::unique_ptr<KArrangeButtonRow>> m_rows;
};
