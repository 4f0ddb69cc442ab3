#pragma once

#include <cstdint>
#include <string>

#include "plotserver/output/plotpage.h"

class IPrintFile;
class QPainter;

// Output of a plot file on a printer: the roll print of the two printer
// models, the pages a printer page size needs, and the drawing of pages or of
// the whole file on a device context (a painter registered in the handle
// table, 0.1 mm a unit, y up). Every piece is drawn with a solid pen one unit
// wide, red for pen 2 and black otherwise.
class PrinterOutput {
public:
    static constexpr const char* kHp430 = "HP_430";
    static constexpr const char* kHp500 = "HP_500";
    // Gap between stacked printer pages, millimetres.
    static constexpr double kStackGap = 10;

    struct Model {
        const char* documentName;
        int32_t paperWidth;  // millimetres
        int32_t cutWidth;    // millimetres
    };
    static const Model kModel430;
    static const Model kModel500;
    // The model of a device name matched exactly; null for every other name.
    static const Model* FindModel(const std::string& deviceName);

    // Prints the whole file as a roll on the printer the settings choose:
    // paper of the model's width and the plot's height + 40, pages cut
    // height + 6 long. False when nothing was printed.
    static bool PrintRoll(IPrintFile& file, const Model& model);

    // The pages of the file cut for a page of the given size, turned for the
    // printer; none without a current profile. Dashed lines of the file are
    // replaced by their dashes. The file's offsets and the profile's page
    // size are as before afterwards.
    static PlotPages PreparePrinterPages(IPrintFile& file, int32_t pageWidth, int32_t pageLength,
                                         bool expandLineTypes = true);
    // Turns a prepared page upright, mirrors it and moves its box to (0, 0).
    static void StraightenPage(PlotPage& page);
    // Straightens page index and draws it with the file's offsets; nothing for
    // an index outside the pages or an unknown handle.
    static void DrawPrinterPage(const IPrintFile& file, int hDC, int index, PlotPages& pages);
    // Every polyline of the file, unpaged, scaled and offset, dashed types cut
    // into their dashes; a negative pen counts as 0.
    static void DrawOnDC(IPrintFile& file, int hDC);

    // Straightened pages stacked along y with 10 mm gaps; a page that would
    // pass the printer page's lower edge starts the next printer page. The
    // number of printer pages less one.
    static int StackPages(PlotPages& pages, int32_t pageHeight);
    // The printer pages of the file laid out for the page size: counted, and
    // drawn when a handle is given. 0 pages without a current profile.
    static int LayoutPrinterPages(IPrintFile& file, int32_t pageWidth, int32_t pageHeight,
                                  const int* hDC);

    // One piece: every segment from (x+ox)·10, −(y+oy)·10 truncated.
    static void DrawPiece(QPainter& painter, const std::vector<double>& x,
                          const std::vector<double>& y, int pen, double ox, double oy);
    // Strokes held as consecutive point pairs, each drawn on its own.
    static void DrawStrokes(QPainter& painter, const GPolyline& strokes, int pen);
};
