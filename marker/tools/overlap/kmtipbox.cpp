/*
 * Draws a tip box. The width comes from the text extent of the line longest in GBK bytes. The
 * height is the line count times that line's height. Both grow by a two-pixel margin converted to
 * logical units. The background is filled first, then the lines are written top-down, and the
 * frame is drawn last so the text never covers it.
 */
#include "marker/tools/overlap/kmtipbox.h"

#include "core/draw/kdc.h"
#include "core/draw/kdcscopes.h"
#include "platform/text/kcodepage.h"

namespace {
constexpr KColorRef kBackground = KRgb(255, 255, 192);
constexpr KColorRef kText = KRgb(0, 0, 255);
// The margin around the text, device pixels.
constexpr double kMarginPixels = 2;

size_t GbkLength(const std::string& text) {
    std::string gbk;
    // When conversion fails the UTF-8 byte count is used instead.
    return KCodePage::Utf8ToGbk(text, gbk) ? gbk.size() : text.size();
}
}  // namespace

KMTipBox::~KMTipBox() = default;

std::string KMTipBox::GetLongestLine() const {
    const std::string* longest = nullptr;
    size_t most = 0;
    for (const std::string& line : m_lines) {
        const size_t n = GbkLength(line);
        if (!longest || n > most) {
            longest = &line;
            most = n;
        }
    }
    return longest ? *longest : std::string();
}

void KMTipBox::Draw(KDC* dc) const {
    KFont font;
    font.height = kFontHeight;
    // The font and background colour are selected by hand and restored at the end; the pen and
    // text colour use scopes.
    const KFont oldFont = dc->SelectObject(font);
    KPenScope pen(dc, kColorBlack);
    const KColorRef oldBk = dc->SetBkColor(kBackground);
    KTextColorScope text(dc, kText);
    const KDeviceSize extent = dc->GetTextExtent(GetLongestLine());
    const double w = extent.cx;
    const double h = extent.cy;
    const double n = static_cast<double>(m_lines.size());
    const double m = dc->DToLLen(kMarginPixels);
    const double l = m_x - m, t = m_y - m, r = m_x + w + m, b = m_y + n * h + m;
    const KBrush fill{KBrush::kSolid, kBackground};
    dc->FillRect(l, t, r, b, &fill);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // Each line sits one text height below the previous, every line taking the longest line's
        // height.
        dc->TextOut(m_x, m_y + static_cast<double>(i) * h, m_lines[i]);
    }
    dc->DrawLine(l, t, r, t, KDC::kCapNone, KDC::kCapNone);
    dc->DrawLine(r, t, r, b, KDC::kCapNone, KDC::kCapNone);
    dc->DrawLine(r, b, l, b, KDC::kCapNone, KDC::kCapNone);
    dc->DrawLine(l, b, l, t, KDC::kCapNone, KDC::kCapNone);
    dc->SetBkColor(oldBk);
    dc->SelectObject(oldFont);
}
