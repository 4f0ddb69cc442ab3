/*
 * Turns a PlotJob's cut pages into the command text each plotter model expects and writes it
 * through SpoolFile. Each writer checks its profile and file, then PagesOf moves the job itself to
 * the origin, cuts it into mirrored pages and keeps the selected ones. Millimetres are divided by
 * the profile's resolutions, mostly with 0.5 added before truncation, to give plotter steps, and T
 * clamps them into int. Most writers share WritePair's pen-up/pen-down form, and WritePasses lets
 * a polyline's name choose one of three pen passes.
 */
#include "plotserver/output/hpglwriters.h"

#include <cmath>
#include <functional>
#include <limits>

#include "plotserver/output/plotjob.h"
#include "plotserver/output/spoolfile.h"
#include "plotserver/settings/poltobject.h"

namespace HpglWriters {

namespace {

// Plotter steps per millimetre of the area lines the IOLINE60 writes.
constexpr double kAreaStepsPerMm = 40.0;
// The generic writer's closing move goes this far beyond the furthest point.
constexpr double kClosingGapMm = 40;
// The WUTUN writer's x origin lies this far before the page's middle.
constexpr double kWutunShiftMm = 600;

// Truncation toward zero, kept inside the range of a 32-bit number.
int T(double value) {
    // NaN has no integer value, so it becomes 0 rather than reaching the cast.
    if (std::isnan(value)) return 0;
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    // Casting a double outside int's range is undefined, so the ends are clamped first: 3e9 gives
    // INT_MAX. Inside the range the cast truncates, so -2.7 gives -2.
    if (value <= kLow) return std::numeric_limits<int>::min();
    if (value >= kHigh) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// A decimal pen number as the polyline names carry it: digits after an
// optional sign, anything else ends it; none gives 0.
int NameNumber(const std::string& name) {
    size_t i = 0;
    while (i < name.size() && (name[i] == ' ' || name[i] == '\t')) ++i;
    bool negative = false;
    if (i < name.size() && (name[i] == '-' || name[i] == '+')) negative = name[i++] == '-';
    long value = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        // The cap keeps value*10 from overflowing on long digit runs, and a capped number matches
        // none of the passes 0 to 2. Example: "12x" gives 12, "-1" gives -1, "" gives 0.
        value = std::min(value * 10 + (name[i] - '0'), 1000000L);
    }
    return static_cast<int>(negative ? -value : value);
}

bool Usable(const SpoolFile* file, const PoltObject* profile) {
    // Every coordinate is divided by the resolutions, so zero, negative or NaN ones (NaN fails the
    // > test) stop the writer before anything is written.
    return file && profile && profile->ResolutionX > 0 && profile->ResolutionY > 0;
}

// A point before truncation, in steps.
struct Step {
    double x;
    double y;
};
using Mapping = std::function<Step(double x, double y)>;

// The HP-GL pair: pen up to the first point, pen down through the others.
// With the nudge, a last point that lands on the first goes one step right.
void WritePair(SpoolFile& out, const GPolyline& polyline, const Mapping& map,
               const std::string& up, const std::string& down, const char* lineEnd, bool nudge) {
    const size_t n = polyline.X.size();
    // An empty polyline writes nothing; a one-point polyline writes its pen-up move and a bare
    // pen-down command.
    if (n == 0) return;
    const Step first = map(polyline.X[0], polyline.Y[0]);
    const int firstX = T(first.x);
    const int firstY = T(first.y);
    out.Write(up);
    out.WriteNumber(firstX);
    out.Write(",");
    out.WriteNumber(firstY);
    out.Write(";");
    out.Write(lineEnd);
    out.Write(down);
    for (size_t i = 1; i < n; ++i) {
        const Step p = map(polyline.X[i], polyline.Y[i]);
        int x = T(p.x);
        const int y = T(p.y);
        const bool last = i + 1 == n;
        // Example: a first point at steps (100, 50) and a last point mapping to (100.7, 50.2)
        // truncate to the same step, so x becomes T(101.7) = 101; going through T keeps the
        // INT_MAX clamp.
        if (last && nudge && x == firstX && y == firstY) x = T(p.x + 1.0);
        out.WriteNumber(x);
        out.Write(",");
        out.WriteNumber(y);
        out.Write(last ? ";" : ",");
    }
    out.Write(lineEnd);
}

// The polylines of a page in three data passes, each after its pen.
void WritePasses(SpoolFile& out, const PlotPage& page, const std::string pens[3],
                 const Mapping& map, const std::string& up, const std::string& down) {
    for (int pass = 0; pass < 3; ++pass) {
        out.Write(pens[pass]);
        out.Write(";\n");
        for (const GPolyline& polyline : page.polylines) {
            // A polyline whose name number is not 0, 1 or 2 is in no pass and is never written.
            if (NameNumber(polyline.GetName()) == pass) WritePair(out, polyline, map, up, down, "\n", true);
        }
    }
}

PlotPages PagesOf(PlotJob& job, const std::string* range) {
    // This changes the job itself, so after any writer its geometry starts at (0, 0).
    job.MoveToOrigin();
    PlotPages pages = job.CutPages(true, false);
    // A null range keeps all pages; an empty text does too, as SelectPages returns on it.
    if (range) PlotJob::SelectPages(pages, *range);
    return pages;
}

void WriteIolineAreaLine(SpoolFile& out, int length, int width) {
    out.Write("! PT3  LL0,0 ");
    out.Write("UR");
    out.WriteNumber(length);
    out.Write(",");
    out.WriteNumber(width);
    out.Write(" @\n");
}

}  // namespace

void WriteGeneric(PlotJob& job, SpoolFile* file, const PoltObject* profile, const std::string& range) {
    if (!Usable(file, profile)) return;
    const PlotPages pages = PagesOf(job, &range);
    const double rx = profile->ResolutionX;
    const double ry = profile->ResolutionY;
    double furthest = 0;
    // Besides mapping, the lambda records in furthest the largest x step it has returned;
    // WritePair calls it for every point written.
    const Mapping map = [&](double x, double y) {
        const Step step{x / rx + 0.5, y / ry + 0.5};
        furthest = std::max(furthest, step.x);
        return step;
    };
    SpoolFile& out = *file;
    out.Write("IN;DF;PA;PU0,0;PD0,0;");
    for (const PlotPage& page : pages) {
        // There is no per-page shift: points keep the places CutPages gave them. With lineEnd
        // empty, all of it is one output line.
        out.Write("SP7;LT;");
        for (const GPolyline& polyline : page.polylines) {
            WritePair(out, polyline, map, profile->CmdPenUp, profile->CmdPenDown, "", false);
        }
    }
    out.Write("PU");
    // The closing pen-up goes kClosingGapMm beyond the furthest point: with rx at 0.025 mm per
    // step that is 1600 steps.
    out.WriteNumber(T(kClosingGapMm / rx + furthest));
    out.Write(",0;SP0;PG;");
}

void WriteIoline60(PlotJob& job, SpoolFile* file, const PoltObject* profile, const std::string& range) {
    if (!Usable(file, profile)) return;
    const PlotPages pages = PagesOf(job, &range);
    const double rx = profile->ResolutionX;
    const double ry = profile->ResolutionY;
    const double length = profile->PageLength;
    SpoolFile& out = *file;
    out.Write("IN;\nPA;\nLT;\n");
    // The area line uses kAreaStepsPerMm whatever the resolution: a 1000 mm page gives UR40000.
    WriteIolineAreaLine(out, T(length * kAreaStepsPerMm), 75184);
    out.Write("SP1;\n");
    for (size_t i = 0; i < pages.size(); ++i) {
        for (const GPolyline& polyline : pages[i].polylines) {
            for (size_t k = 0; k < polyline.X.size(); ++k) {
                out.Write(k == 0 ? "PU" : "PD");
                // Each page is pulled back by i page lengths so that it starts near 0. Example:
                // second page, length 1000, rx 0.025, x 1012.3 mm gives 40492 - 40000 + 0.5 =
                // 492.5, truncated to 492.
                out.WriteNumber(T(polyline.X[k] / rx - static_cast<double>(i) * length / rx + 0.5));
                out.Write(" ");
                out.WriteNumber(T(polyline.Y[k] / ry + 0.5));
                out.Write(";\n");
            }
        }
        // Pages are separated by a feed and a new pen select; the last page gets its own feed
        // command instead.
        out.Write(i + 1 < pages.size() ? "FR;\nSP1;\n" : "! FR3528 @\n");
    }
    WriteIolineAreaLine(out, 46000, 74000);
    out.Write("SP0;\n");
}

void WriteIoline28(PlotJob& job, SpoolFile* file, const PoltObject* profile, const std::string& range) {
    if (!Usable(file, profile)) return;
    const PlotPages pages = PagesOf(job, &range);
    const double rx = profile->ResolutionX;
    const double ry = profile->ResolutionY;
    const double length = profile->PageLength;
    SpoolFile& out = *file;
    out.Write(";:EC1,\n");
    for (size_t i = 0; i < pages.size(); ++i) {
        const double shift = static_cast<double>(i) * length / rx;
        for (const GPolyline& polyline : pages[i].polylines) {
            for (size_t k = 0; k < polyline.X.size(); ++k) {
                // U comes only before the first point and D only before the second. Later points
                // extend the comma list, which ends with a trailing comma.
                if (k == 0) out.Write("U");
                if (k == 1) out.Write("D");
                // Unlike the other writers, no 0.5 is added, so steps are truncated rather than
                // rounded.
                out.WriteNumber(T(polyline.X[k] / rx - shift));
                out.Write(",");
                out.WriteNumber(T(polyline.Y[k] / ry));
                out.Write(",");
                if (k == 0) out.Write("\n");
            }
            out.Write("\n");
        }
        out.Write("UF");
        out.WriteNumber(T(length / rx));
        out.Write("\n");
    }
    out.Write("@");
}

void WritePT(PlotJob& job, SpoolFile* file, const PoltObject* profile, const std::string& range) {
    if (!Usable(file, profile)) return;
    const PlotPages pages = PagesOf(job, &range);
    const double rx = profile->ResolutionX;
    const double ry = profile->ResolutionY;
    const double length = profile->PageLength;
    SpoolFile& out = *file;
    out.Write(profile->CmdInit + ";\n");
    out.Write("!A400;\n");
    out.Write(profile->CmdPenUp + ";\n");
    out.Write(profile->CmdPlotAbs + "0,0;\n");
    out.Write(profile->CmdPenA + ";\n");
    for (size_t i = 0; i < pages.size(); ++i) {
        const double shift = static_cast<double>(i) * length / rx;
        // The map is rebuilt for each page, and the 0.5 is added before the page shift is taken
        // off.
        const Mapping map = [&](double x, double y) {
            return Step{x / rx + 0.5 - shift, y / ry + 0.5};
        };
        for (const GPolyline& polyline : pages[i].polylines) {
            WritePair(out, polyline, map, profile->CmdPenUp, profile->CmdPenDown, "\n", false);
        }
        out.Write("FR;\n");
    }
    out.Write(profile->CmdPageB + ";\n");
    out.Write(profile->CmdInit + ";\n");
}

void WriteWutun(PlotJob& job, SpoolFile* file, const PoltObject* profile) {
    if (!Usable(file, profile)) return;
    // The job is mirrored in place before cutting, and CutPages then mirrors the cut pages as
    // well.
    job.MirrorUToD();
    const PlotPages pages = PagesOf(job, nullptr);
    const double rx = profile->ResolutionX;
    const double ry = profile->ResolutionY;
    // Pass 0 draws with pen 7, and passes 1 and 2 both draw with pen 3.
    static const std::string kPens[3] = {"SP7", "SP3", "SP3"};
    SpoolFile& out = *file;
    out.Write("IN;\nPA;\n");
    for (const PlotPage& page : pages) {
        const double halfLength = (page.xmax - page.xmin) / 2;
        const double halfHeight = (page.ymax - page.ymin) / 2;
        const Mapping map = [&](double x, double y) {
            // x is measured from half the page's length less kWutunShiftMm, and y downward from
            // half its height. Example: on a 1000 × 800 mm page with rx = ry = 0.025, point (500,
            // 400) gives (-23999.5, 0.5), truncated to (-23999, 0).
            return Step{(x - halfLength - kWutunShiftMm) / rx + 0.5, (halfHeight - y) / ry + 0.5};
        };
        WritePasses(out, page, kPens, map, "PU", "PD");
    }
    out.Write("SP0;PG;");
}

void WriteProfileSingle(PlotJob& job, SpoolFile* file, const PoltObject* profile) {
    if (!Usable(file, profile)) return;
    const PlotPages pages = PagesOf(job, nullptr);
    const double rx = profile->ResolutionX;
    const double ry = profile->ResolutionY;
    const std::string pens[3] = {profile->CmdPenA, profile->CmdPenB, profile->CmdPenC};
    const Mapping map = [&](double x, double y) { return Step{x / rx + 0.5, y / ry + 0.5}; };
    SpoolFile& out = *file;
    out.Write(profile->CmdInit + ";\n");
    out.Write(profile->CmdPlotAbs + ";\n");
    for (const PlotPage& page : pages) {
        WritePasses(out, page, pens, map, profile->CmdPenUp, profile->CmdPenDown);
    }
    out.Write(profile->CmdInit + ";\n");
}

void WriteProfilePages(PlotJob& job, const std::vector<SpoolFile*>& files, const PoltObject* profile) {
    // This is the same test as Usable without the file, since the files are checked one by one
    // below.
    if (!profile || !(profile->ResolutionX > 0) || !(profile->ResolutionY > 0)) return;
    const PlotPages pages = PagesOf(job, nullptr);
    const double rx = profile->ResolutionX;
    const double ry = profile->ResolutionY;
    const std::string pens[3] = {profile->CmdPenA, profile->CmdPenB, profile->CmdPenC};
    // The loop stops at whichever runs out first, pages or files; a null file skips its page.
    for (size_t i = 0; i < pages.size() && i < files.size(); ++i) {
        if (!files[i]) continue;
        const PlotPage& page = pages[i];
        const Mapping map = [&](double x, double y) {
            // Each page is measured from its own lower-left corner, so every file starts near step
            // (0, 0).
            return Step{(x - page.xmin) / rx + 0.5, (y - page.ymin) / ry + 0.5};
        };
        SpoolFile& out = *files[i];
        out.Write(profile->CmdInit + ";\n");
        out.Write(profile->CmdPlotAbs + ";\n");
        WritePasses(out, page, pens, map, profile->CmdPenUp, profile->CmdPenDown);
        out.Write(profile->CmdInit + ";\n");
    }
}

}  // namespace HpglWriters
