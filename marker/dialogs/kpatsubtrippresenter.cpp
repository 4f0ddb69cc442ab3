/*
 * Edits the selected bed's fabric margins, strip sizes and X and Y sub-strips. Load copies the
 * margins and strips into the margin and strip fields in the display unit and sets m_loaded, which
 * FillGrid requires. The grid shows each sub-strip's colour and its own width, per direction.
 * TakeValues replaces the four values only when all of them parse. Store writes those values and
 * the grid back into the fabric, converted to stored units, and rebuilds the sub-strips from
 * cumulative widths.
 */
#include "marker/dialogs/kpatsubtrippresenter.h"

#include <algorithm>
#include <cmath>

#include "core/model/values/klenunit.h"
#include "marker/dialogs/grid/kpatgridmodel.h"
#include "marker/model/maker/kmaker.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kdialognumber.h"

KMaterial* KPATSubtripPresenter::Fabric() const {
    KMLayer* layer = m_maker ? m_maker->GetLayer() : nullptr;
    KMBed* bed = layer ? layer->GetSelBed() : nullptr;
    return bed ? &bed->GetMaterial() : nullptr;
}

const KLenUnit* KPATSubtripPresenter::Unit() const {
    return m_maker ? m_maker->GetLenUnitTable()->GetCurrLenUnit() : nullptr;
}

// Converts a stored value to the display unit; without a unit, values pass through in both
// directions.
double KPATSubtripPresenter::Out(double mm) const {
    const KLenUnit* unit = Unit();
    return unit ? unit->ConvertOut(mm) : mm;
}

double KPATSubtripPresenter::In(double shown) const {
    const KLenUnit* unit = Unit();
    return unit ? unit->ConvertIn(shown) : shown;
}

std::string KPATSubtripPresenter::UnitName() const {
    const KLenUnit* unit = Unit();
    return unit ? unit->GetUintName() : std::string();
}

bool KPATSubtripPresenter::Load() {
    const KMaterial* fabric = Fabric();
    // Set before the null check, so a failed load also stops FillGrid.
    m_loaded = fabric != nullptr;
    if (!fabric) return false;
    fabric->GetOffset(m_dMarginX, m_dMarginY);
    fabric->GetStrip(m_dStripX, m_dStripY);
    m_dMarginX = Out(m_dMarginX);
    m_dMarginY = Out(m_dMarginY);
    m_dStripX = Out(m_dStripX);
    m_dStripY = Out(m_dStripY);
    return true;
}

void KPATSubtripPresenter::FillGrid(KPATGridModel& grid, int clientWidth) const {
    const KMaterial* fabric = m_loaded ? Fabric() : nullptr;
    if (!fabric) return;
    const int xCount = fabric->GetXSubStripCount();
    const int yCount = fabric->GetYSubStripCount();
    // One blank row past the longer list leaves room for a new strip, and kMinRows sets the floor.
    const int rows = std::max(std::max(xCount, yCount) + 1, kMinRows);
    grid.SetGridSize(rows, kColumns);
    const std::string unit = Unit() ? Unit()->GetUintName() : std::string(kNoUnit);
    const std::string headers[kColumns] = {"序号", "X颜色", "X" + unit, "Y颜色", "Y" + unit};
    for (int column = 0; column < kColumns; ++column) grid.GetHeaderCell(column)->text = headers[column];

    // One direction's colour and own width in row i.
    const auto fill = [&](int row, int colorColumn, int widthColumn, int count, auto position, auto color) {
        KPATGridCell& colorCell = *grid.GetCell(row, colorColumn);
        colorCell.type = KPATGridCell::kColor;
        // Rows past the direction's count show white and a width of 0.
        colorCell.text = KPATGridModel::ColorText(row < count ? static_cast<KColorRef>(color(row)) : kColorWhite);
        KPATGridCell& widthCell = *grid.GetCell(row, widthColumn);
        widthCell.type = KPATGridCell::kWhole;
        double width = 0;
        // The fabric holds end positions, so positions 100 and 250 show widths of 100 and 150.
        if (row < count) width = Out(position(row)) - (row > 0 ? Out(position(row - 1)) : 0.0);
        widthCell.text = KNumberText::FormatTrimmed(width);
    };
    for (int row = 0; row < rows; ++row) {
        grid.GetCell(row, kIndex)->text = std::to_string(row + 1);
        fill(row, kXColor, kXWidth, xCount, [&](int i) { return fabric->GetAtXSubStrip(i); },
             [&](int i) { return fabric->GetAtXSubColor(i); });
        fill(row, kYColor, kYWidth, yCount, [&](int i) { return fabric->GetAtYSubStrip(i); },
             [&](int i) { return fabric->GetAtYSubColor(i); });
        grid.SetRowHeight(row, kRowHeight);
    }
    grid.SetHeaderHeight(kHeaderHeight);
    for (int column = 0; column < kColumns; ++column) {
        // Integer division leaves the remainder of the width unused.
        grid.SetHeaderWidth(column, clientWidth / kColumns);
        grid.SetColWidth(column, clientWidth / kColumns);
    }
}

bool KPATSubtripPresenter::TakeValues(std::string_view marginX, std::string_view marginY,
                                      std::string_view stripX, std::string_view stripY) {
    double values[4] = {};
    const std::string_view texts[4] = {marginX, marginY, stripX, stripY};
    // Any text that fails to parse returns false before any field changes.
    for (int i = 0; i < 4; ++i) {
        if (!KDialogNumber::Check(texts[i], values[i])) return false;
    }
    m_dMarginX = values[0];
    m_dMarginY = values[1];
    m_dStripX = values[2];
    m_dStripY = values[3];
    return true;
}

void KPATSubtripPresenter::Store(const KPATGridModel& grid) const {
    KMaterial* fabric = Fabric();
    if (!fabric) return;
    // The four values are converted from the display unit before they are stored.
    fabric->SetOffset(In(m_dMarginX), In(m_dMarginY));
    fabric->SetStrip(In(m_dStripX), In(m_dStripY));
    // The old sub-strips are cleared before the grid is read, so a grid with fewer than kColumns
    // columns leaves none.
    fabric->RmoveAllXSubStrip();
    fabric->RmoveAllYSubStrip();
    int rows = 0;
    int columns = 0;
    grid.GetGridSize(rows, columns);
    if (columns < kColumns) return;
    double sumX = 0;
    double sumY = 0;
    for (int row = 0; row < rows; ++row) {
        const long colorX = KNumberText::ParseInt(grid.GetCell(row, kXColor)->text);
        const long colorY = KNumberText::ParseInt(grid.GetCell(row, kYColor)->text);
        const double widthX = In(KNumberText::ParseDouble(grid.GetCell(row, kXWidth)->text));
        const double widthY = In(KNumberText::ParseDouble(grid.GetCell(row, kYWidth)->text));
        // Widths add as absolute values into end positions: rows of 100, 0 and -150 give strips at
        // 100 and 250.
        sumX += std::fabs(widthX);
        // A zero-width row adds no strip and drops its colour.
        if (widthX != 0) {
            fabric->AddXSubColor(colorX);
            fabric->AddXSubStrip(sumX);
        }
        sumY += std::fabs(widthY);
        if (widthY != 0) {
            fabric->AddYSubColor(colorY);
            fabric->AddYSubStrip(sumY);
        }
    }
}
