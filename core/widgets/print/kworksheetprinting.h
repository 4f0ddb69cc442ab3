#pragma once

#include <QFont>

#include "core/model/excel/kworksheetpages.h"
#include "platform/widgets/kpageprinting.h"

class QPainter;

// A worksheet through the platform's page printing: the cells of its pages
// in a grid, a merged range as one box showing its top-left cell's text,
// each text aligned as the sheet says (numbers to the right, other texts to
// the left where it says nothing).
class KWorksheetPrinting : public KPagePrinting {
public:
    // The texts' height in 0.1 mm (about 10 points).
    static constexpr int kTextHeight = 35;

    // The sheet is not copied and must outlive the printing.
    KWorksheetPrinting(const KWorksheet& sheet, bool enableChanges, QWidget* parent);

    KWorksheetPages& GetPages() { return m_pages; }

private:
    // The page of the band the painter shows, on the device context.
    bool Draw(long hdc, long heightMm);
    // y down in 0.1 mm from the page's top-left corner.
    void DrawPage(QPainter& painter, const KWorksheetPages::Range& page) const;

    QFont m_font;
    KWorksheetPages m_pages;
};
