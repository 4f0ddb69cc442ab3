/*
 * Adapts a worksheet to KPagePrinting. The constructor hands the base two callbacks: one lets
 * KWorksheetPages lay the sheet out for a paper size, and one draws a page. It also gives
 * KWorksheetPages a text-width measure and a row height, both taken from the sheet font. Draw
 * works out from the painter's visible area which page is being rendered. DrawPage then draws the
 * grid lines, blanks and outlines merged ranges, and writes each cell's text clipped to its box.
 */
#include "core/widgets/print/kworksheetprinting.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

#include "core/model/excel/kworkbookalignment.h"
#include "platform/surface/kdevicecontexts.h"

namespace {

QFont SheetFont() {
    QFont font;
    // A pixel size in the page's 0.1 mm units, so the text is 3.5 mm high.
    font.setPixelSize(KWorksheetPrinting::kTextHeight);
    return font;
}

KPagePrinting::Settings SheetSettings(bool enableChanges) {
    KPagePrinting::Settings settings;
    // Only the page-setup-in-preview choice differs from the defaults.
    settings.pageSetupInPreview = enableChanges;
    return settings;
}

QRectF BoxRect(const KWorksheetPages::Box& box) {
    return QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom));
}

Qt::Alignment CellAlignment(const KWorksheet& sheet, const KWorksheet::Key& key, const KWorkbookCell& cell) {
    const auto found = sheet.alignments.find(key);
    const std::string_view name =
        found != sheet.alignments.end() ? WorkbookAlignmentName(found->second) : std::string_view();
    // A stored alignment name wins; any other name, or none, falls back to right for numbers and
    // left for other cells.
    if (name == "center") return Qt::AlignHCenter;
    if (name == "right") return Qt::AlignRight;
    if (name == "left") return Qt::AlignLeft;
    return cell.number ? Qt::AlignRight : Qt::AlignLeft;
}

}  // namespace

// m_font is declared before m_pages, so it is ready when the row height and the measure are taken
// from it; changing the order of those fields would break that.
KWorksheetPrinting::KWorksheetPrinting(const KWorksheet& sheet, bool enableChanges, QWidget* parent)
    : KPagePrinting({[this](long widthMm, long heightMm) { return m_pages.Layout(widthMm, heightMm); },
                     [this](long hdc, long, long heightMm) { return Draw(hdc, heightMm); }},
                    SheetSettings(enableChanges), parent),
      m_font(SheetFont()),
      m_pages(
          sheet,
          [this](const std::string& text) {
              return QFontMetricsF(m_font).horizontalAdvance(QString::fromStdString(text));
          },
          QFontMetricsF(m_font).height() + KWorksheetPages::kPadding) {}

bool KWorksheetPrinting::Draw(long hdc, long heightMm) {
    QPainter* painter = KDeviceContexts::Find(static_cast<int>(hdc));
    // These checks also keep the division by the page height below from using zero or a negative
    // height.
    if (!painter || m_pages.GetPageCount() == 0 || heightMm <= 0) {
        return false;
    }
    painter->save();
    // The y axis is mirrored before the visible rectangle is mapped, so that rectangle comes out
    // in the same coordinates DrawPage draws in.
    painter->scale(1.0, -1.0);
    // The pages lie one under the other; the painter shows one of them.
    const QRectF shown = painter->worldTransform().inverted().mapRect(QRectF(painter->viewport()));
    // A page is heightMm*10 units high: with heightMm 297, a shown top of 5940 gives page 2, and
    // lround absorbs small rounding.
    const long index = std::lround(shown.top() / (static_cast<double>(heightMm) * 10.0));
    const bool drawn = index >= 0 && index < m_pages.GetPageCount();
    if (drawn) {
        // Moves the origin to the top of that page's band.
        painter->translate(0.0, shown.top());
        DrawPage(*painter, m_pages.GetPage(static_cast<int>(index)));
    }
    painter->restore();
    return drawn;
}

void KWorksheetPrinting::DrawPage(QPainter& painter, const KWorksheetPages::Range& page) const {
    const KWorksheet& sheet = m_pages.GetSheet();
    const QRectF content = BoxRect(m_pages.ContentBox(page));
    painter.setPen(QPen(QColor(160, 160, 160), 2.0));
    painter.setBrush(Qt::NoBrush);
    // Going to row2+1 draws the bottom edge, since n rows need n+1 lines; each line takes the top
    // of a one-cell box in that row.
    for (long row = page.row1; row <= page.row2 + 1; ++row) {
        const double y = m_pages.RangeBox(page, {row, page.col1, row, page.col1}).top;
        painter.drawLine(QPointF(content.left(), y), QPointF(content.right(), y));
    }
    // Same as for rows: col2+1 draws the right edge.
    for (long col = page.col1; col <= page.col2 + 1; ++col) {
        const double x = m_pages.RangeBox(page, {page.row1, col, page.row1, col}).left;
        painter.drawLine(QPointF(x, content.top()), QPointF(x, content.bottom()));
    }

    // A merged range is one box; only its top-left cell's text shows, across it.
    std::map<KWorksheet::Key, QRectF> anchors;
    std::set<KWorksheet::Key> hidden;
    for (const KCellRange& merge : sheet.merges) {
        // The merge cut down to this page; a merge lying wholly off the page is skipped.
        const KWorksheetPages::Range part{std::max(merge.row1, page.row1), std::max(merge.col1, page.col1),
                                          std::min(merge.row2, page.row2), std::min(merge.col2, page.col2)};
        if (part.row1 > part.row2 || part.col1 > part.col2) continue;
        const QRectF box = BoxRect(m_pages.RangeBox(page, part));
        // The white fill hides the grid lines already drawn inside the merged box.
        painter.fillRect(box, Qt::white);
        painter.drawRect(box);
        // The anchor box spans the whole merge, even beyond the page. When the top-left cell lies
        // on another page, no cell on this page has that key, so this part shows no text.
        anchors[{merge.row1, merge.col1}] =
            BoxRect(m_pages.RangeBox(page, {merge.row1, merge.col1, merge.row2, merge.col2}));
        for (long row = part.row1; row <= part.row2; ++row) {
            for (long col = part.col1; col <= part.col2; ++col) {
                if (row != merge.row1 || col != merge.col1) hidden.insert({row, col});
            }
        }
    }

    painter.setFont(m_font);
    painter.setPen(Qt::black);
    for (long row = page.row1; row <= page.row2; ++row) {
        // cells is ordered by (row, column), so lower_bound jumps to the page's first column, and
        // the loop stops at the end of the row or past col2.
        for (auto it = sheet.cells.lower_bound({row, page.col1});
             it != sheet.cells.end() && it->first.first == row && it->first.second <= page.col2; ++it) {
            if (hidden.count(it->first) != 0) continue;
            const auto anchor = anchors.find(it->first);
            const QRectF box = anchor != anchors.end()
                                   ? anchor->second
                                   : BoxRect(m_pages.RangeBox(page, {row, it->first.second, row, it->first.second}));
            painter.save();
            // Clipping to the content keeps a merge's text from spilling off the page.
            painter.setClipRect(box.intersected(content));
            painter.drawText(box.adjusted(KWorksheetPages::kPadding, 0.0, -KWorksheetPages::kPadding, 0.0),
                             CellAlignment(sheet, it->first, it->second) | Qt::AlignVCenter | Qt::TextSingleLine,
                             QString::fromStdString(KWorkbook::CellText(it->second)));
            painter.restore();
        }
    }
}
