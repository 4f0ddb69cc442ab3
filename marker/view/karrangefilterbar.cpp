/*
 * Builds, measures, hit-tests and draws rows of equal-width text buttons for the filter bar. Add
 * only appends. Measure must run afterwards to set each visible button's rectangle and the row's
 * button size, which HitButton, GetRect and Draw rely on. Selection is kept per button as 1 or 0,
 * and Select leaves at most one set.
 */
#include "marker/view/karrangefilterbar.h"

#include <algorithm>

#include "platform/surface/ksurface.h"
#include "platform/text/kcodepage.h"

namespace {
constexpr KColorRef kButtonFace = 0xC0C0C0;
constexpr KColorRef kButtonFrame = 0x808080;
constexpr KColorRef kSelectedText = KRgb(255, 0, 0);

// The GBK byte count of the text, or its plain byte count when that count comes back negative.
int ByteCount(const std::string& text) {
    const int gbk = KCodePage::GbkLength(text);
    return gbk >= 0 ? gbk : static_cast<int>(text.size());
}
}  // namespace

KArrangeButton* KArrangeButtonRow::Add(const std::string& text, bool selected) {
    auto button = std::make_unique<KArrangeButton>();
    button->m_text = text;
    button->m_selected = selected ? 1 : 0;
    m_buttons.push_back(std::move(button));
    return m_buttons.back().get();
}

void KArrangeButtonRow::Measure(const KSurface& dc) {
    // Starting at 1 keeps a row of empty texts one M wide.
    int longest = 1;
    for (const auto& button : m_buttons) longest = std::max(longest, ByteCount(button->m_text));
    const KDeviceSize m = dc.GetTextExtent("M");
    // Width is the M width times the longest text plus 4: with an 8-pixel M and a 6-byte text, 52.
    m_buttonWidth = m.cx * longest + 4;
    m_buttonHeight = m.cy + 4;
    int32_t x = m_x;
    for (const auto& button : m_buttons) {
        // Hidden buttons keep their old rectangle and take no space; HitButton and Draw skip them.
        if (!button->m_visible) continue;
        button->m_rect = {x, m_y, x + m_buttonWidth, m_y + m_buttonHeight};
        x += m_buttonWidth;
    }
}

KDeviceRect KArrangeButtonRow::GetRect() const {
    int32_t visible = 0;
    for (const auto& button : m_buttons) visible += button->m_visible ? 1 : 0;
    return {m_x, m_y, m_x + visible * m_buttonWidth, m_y + m_buttonHeight};
}

int KArrangeButtonRow::HitButton(KDevicePoint point) const {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const KArrangeButton& b = *m_buttons[i];
        if (b.m_visible && point.x >= b.m_rect.left && point.x < b.m_rect.right &&
            point.y >= b.m_rect.top && point.y < b.m_rect.bottom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Any index outside the list, such as -1, clears every button.
void KArrangeButtonRow::Select(int index) {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->m_selected = static_cast<int>(i) == index ? 1 : 0;
    }
}

int KArrangeButtonRow::GetSelected() const {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->m_selected) return static_cast<int>(i);
    }
    return -1;
}

void KArrangeButtonRow::Draw(KSurface& dc) const {
    // The caller's text colour is used for unselected buttons and restored at the end.
    const KColorRef textColor = dc.GetTextColor();
    for (const auto& button : m_buttons) {
        if (!button->m_visible) continue;
        const KDeviceRect& r = button->m_rect;
        dc.FillRect(r, KBrush{KBrush::kSolid, kButtonFace});
        const KDeviceSize extent = dc.GetTextExtent(button->m_text);
        dc.SetTextColor(button->m_selected ? kSelectedText : textColor);
        dc.TextOut((r.left + r.right - extent.cx) / 2, (r.top + r.bottom - extent.cy) / 2,
                   button->m_text);
        // The frame is drawn inside the rectangle, whose right and bottom edges are exclusive, and
        // the previous pen is put back.
        const KPen pen = dc.SelectObject(KPen{KPen::kSolid, 1, kButtonFrame});
        dc.MoveTo(r.left, r.top);
        dc.LineTo(r.right - 1, r.top);
        dc.LineTo(r.right - 1, r.bottom - 1);
        dc.LineTo(r.left, r.bottom - 1);
        dc.LineTo(r.left, r.top);
        dc.SelectObject(pen);
    }
    dc.SetTextColor(textColor);
}

KArrangeButtonRow* KArrangeFilterBar::AddRow(int32_t x, int32_t y) {
    auto row = std::make_unique<KArrangeButtonRow>();
    row->m_x = x;
    row->m_y = y;
    m_rows.push_back(std::move(row));
    return m_rows.back().get();
}

void KArrangeFilterBar::Draw(KSurface& dc) const {
    for (const auto& row : m_rows) row->Draw(dc);
}
