#pragma once

#include <memory>

class IIPrintFile;
class PlotJob;

// The plotting run of a played file on an HP-GL plotter: the plot dialog,
// the spool files of the page job and the send window.
class PlotRun {
public:
    // 1 when the dialog was cancelled or the files went to a send (without
    // waiting for it), 0 when nothing could be written. The send shares the
    // job.
    static int Run(const std::shared_ptr<PlotJob>& job, IIPrintFile* file);
};
