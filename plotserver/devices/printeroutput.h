#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plotserver/output/penpolyline.h"
#include "plotserver/output/plotpage.h"

class PlotJob;
class PoltObject;
class QPainter;

// Output of a plot file on a printer: the roll print of the two printer
// models, the pages a printer page size needs, and the drawing of pages or of
// the whole file on a device context (a painter registered in the handle
// table). Pages are drawn in 0.1 mm units, y up, with solid pens; pens are one
// unit wide, red for pen 2 and black otherwise.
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

    // Prints the job as a roll on the printer the settings choose: paper of
    // the model's width and the plot's height + 40, pages cut height + 6
    // long. The job is filled from the plot file (offsets, scale, plotter
    // list); the profile is its current one. False when nothing was printed.
    static bool PrintRoll(PlotJob& job, PoltObject& profile, const Model& model, double plotHeight);

    // The pages of the job cut for a page of the given size, turned for the
    // printer; the job's offsets do not count here. The profile is the job's
    // current one; its page size and the job's offsets are as before
    // afterwards.
    static PlotPages PreparePrinterPages(PlotJob& job, PoltObject& profile, int32_t pageWidth,
                                         int32_t pageLength);
    // Turns a prepared page upright, mirrors it and moves its box to (0, 0).
    static void StraightenPage(PlotPage& page);
    // Straightens page index and draws it with the job's offsets; nothing for
    // an index outside the pages or an unknown handle.
    static void DrawPrinterPage(const PlotJob& job, int hDC, int index, PlotPages& pages);
    // Every polyline unpaged in the caller's units: (x·scale + x offset,
    // −(y·scale + y offset)), dashed types cut into their dashes, the line
    // type as the pen style; a negative pen counts as 0.
    static void DrawOnDC(const std::vector<PenPolyline>& polylines, double scale, int32_t xOffset,
                         int32_t yOffset, int hDC);

    // Straightened pages stacked along y with 10 mm gaps; a page that would
    // pass the printer page's lower edge starts the next printer page. The
    // number of printer pages less one.
    static int StackPages(PlotPages& pages, int32_t pageHeight);
    // The printer pages of the job laid out for the page size: counted, and
    // drawn when a handle is given. The profile is the job's current one.
    static int LayoutPrinterPages(PlotJob& job, PoltObject& profile, int32_t pageWidth,
                                  int32_t pageHeight, const int* hDC);

    // One piece: every segment from (x+ox)·10, −(y+oy)·10 truncated.
    static void DrawPiece(QPainter& painter, const std::vector<double>& x,
                          const std::vector<double>& y, int pen, double ox, double oy);
};
