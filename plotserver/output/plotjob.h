#pragma once

#include <bitset>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "plotserver/output/gpolyline.h"
#include "plotserver/output/plotpage.h"

class PoltObject;
class PoltObjectArray;
class SpoolFile;

// The page job of a played plot file: its polylines as output geometry, cut
// into pages of the current plotter profile and written as HP-GL spool files.
// Lengths are millimetres in the plot file's coordinates.

class PlotJob {
public:
    static constexpr int kRangeFlags = 200;
    using RangeFlags = std::bitset<kRangeFlags>;
    // Gap left along x where selected pages skip pages.
    static constexpr double kSkippedPagesGap = 200;
    // Rows of a plot wider than the page follow each other this far apart.
    static constexpr double kRowGap = 100;

    PlotJob() = default;
    virtual ~PlotJob();
    PlotJob(const PlotJob&) = delete;
    PlotJob& operator=(const PlotJob&) = delete;

    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& GetName() const { return m_name; }
    void SetScale(double scale) { m_scale = scale; }
    double GetScale() const { return m_scale; }
    void SetOffsets(int32_t x, int32_t y) {
        m_xOffset = x;
        m_yOffset = y;
    }
    int32_t GetXOffset() const { return m_xOffset; }
    int32_t GetYOffset() const { return m_yOffset; }
    void SetFontSize(int32_t size) { m_fontSize = size; }
    int32_t GetFontSize() const { return m_fontSize; }
    // The queue's plotter list, not owned; the current profile is read at
    // every use.
    void SetPoltArray(PoltObjectArray* list) { m_poltArray = list; }
    PoltObjectArray* GetPoltArray() const { return m_poltArray; }
    // The current profile; null without one, and null for a profile whose page
    // size or resolution is not positive (nothing can be cut for it).
    const PoltObject* UsableProfile() const;

    // Takes the polyline: closed ones start at their first leftmost point,
    // open ones run left to right by their first two points, repeated points
    // go; kept when at least 2 points remain.
    void AddPolyline(std::unique_ptr<GPolyline> polyline);
    void Empty() { m_polylines.clear(); }
    const std::vector<std::unique_ptr<GPolyline>>& GetPolylines() const { return m_polylines; }

    // Box of all points, all 0 without points.
    void GetRect(double& xmin, double& ymin, double& xmax, double& ymax) const;
    void MoveToOrigin();
    void Move(double dx, double dy);
    // About the box's centre, then to the origin.
    void Rotate(double angle);
    // Across the box's horizontal centre line, then to the origin.
    void MirrorUToD();

    // Pages along the length (the x offset counts) and across the width.
    int32_t GetPageCountX() const;
    int32_t GetPageCountY() const;

    // The job cut into pages of the current profile; the job must lie at the
    // origin. A plot wider than the page is cut into rows laid one after
    // another along the length.
    PlotPages CutPages(bool mirror, bool seamMarks) const;
    // Keeps the pages the range text names and lays them out along x, with a
    // gap where pages were left out. An empty text keeps everything.
    static void SelectPages(PlotPages& pages, const std::string& range);
    // Flags of the page numbers 1-199 the text names ("1,3-5,8-").
    static RangeFlags ParseRange(const std::string& range);

    // The page whose range holds the value: page 0 takes everything up to its
    // end, the last page everything from its start, a middle page its start
    // but not its end. -1 when none.
    static int PageIndexX(const PlotPages& pages, double x);
    static int PageIndexY(const PlotPages& pages, double y);
    // Clips a polyline into the pages, splitting it where it crosses borders.
    static void ClipPagesX(PlotPages& pages, const GPolyline& polyline);
    static void ClipPagesY(PlotPages& pages, const GPolyline& polyline);
    // Arrows, a dashed line and the row number on the upper or lower edge of a
    // cell, all named "0". A cell without points gets none.
    static void AddSeamMarks(PlotPage& cell, bool upperEdge, int row);

    // The writers of the plotter models (OutputKind 0) and the two
    // profile-driven ones (OutputKind 1). A null file or profile writes nothing.
    void WritePlot(SpoolFile* file, const PoltObject* profile, const std::string& range);
    void WriteSingle(const std::string& model, SpoolFile* file, const PoltObject* profile);
    void WritePages(const std::string& model, const std::vector<SpoolFile*>& files,
                    const PoltObject* profile);

    // Writes the spool files of the current profile with the page-range text:
    // one file, or one file per page for a profile with page files. 1 with
    // the files' paths in order, 0 when nothing can be sent (no usable profile,
    // a file that cannot be made, a plot wider than the page with page files).
    int Spool(const std::string& range, std::vector<std::filesystem::path>& files);

private:
    std::string m_name;
    double m_scale = 1;
    int32_t m_xOffset = 0;
    int32_t m_yOffset = 0;
    int32_t m_fontSize = 0;
    PoltObjectArray* m_poltArray = nullptr;
    std::vector<std::unique_ptr<GPolyline>> m_polylines;
};
