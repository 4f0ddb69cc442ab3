#pragma once

#include <functional>

class KFileList;
class KPrinting;
class PlotdeskViewCore;

// The main frame's job commands without the window. Each does nothing
// without a usable queue; the job commands need a current job. Messages go
// through the installed prompt, file choices through the file chooser.
class PlotdeskCommands {
public:
    // repaint redraws the preview.
    PlotdeskCommands(KPrinting& printing, KFileList& list, PlotdeskViewCore& view,
                     std::function<void()> repaint);

    void OnPlotSetting();
    // One job: played unless it is printing; several: every ready one.
    void OnPlot();
    // A PLT file as a new job, current and fitted; one the server cannot
    // read says so and adds nothing.
    void OnImportPlt();
    // The current job as a PLT file; a failed write says so.
    void OnExportPlt();
    void OnMirror();
    // Turns the current job by the degrees (90 left, -90 right).
    void OnRotate(double degrees);
    void OnZoomAll();
    // Takes the current job off the queue unless it is printing.
    void OnDeleteFile();

    // Windows printing of the current job on pages of width × height mm:
    // the page count ("请选择文件!" and 0 without a current job), then each
    // page on the device context of the handle.
    int BeginPrinting(long widthMm, long heightMm);
    bool PrintPage(long hdc, long widthMm, long heightMm);

private:
    KPrinting& m_printing;
    KFileList& m_list;
    PlotdeskViewCore& m_view;
    std::function<void()> m_repaint;
};
