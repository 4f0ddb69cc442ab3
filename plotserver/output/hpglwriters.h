#pragma once

#include <string>
#include <vector>

class PlotJob;
class PoltObject;
class SpoolFile;

// The HP-GL of each plotter model, written into spool files from the pages of
// a page job. Every writer first moves the job to the origin (WUTUN mirrors it
// first); a null file or profile writes nothing.
namespace HpglWriters {

void WriteGeneric(PlotJob& job, SpoolFile* file, const PoltObject* profile, const std::string& range);
void WriteIoline60(PlotJob& job, SpoolFile* file, const PoltObject* profile, const std::string& range);
void WriteIoline28(PlotJob& job, SpoolFile* file, const PoltObject* profile, const std::string& range);
void WritePT(PlotJob& job, SpoolFile* file, const PoltObject* profile, const std::string& range);
void WriteWutun(PlotJob& job, SpoolFile* file, const PoltObject* profile);
void WriteProfileSingle(PlotJob& job, SpoolFile* file, const PoltObject* profile);
// Page i into file i; pages beyond the last file are not written.
void WriteProfilePages(PlotJob& job, const std::vector<SpoolFile*>& files, const PoltObject* profile);

}  // namespace HpglWriters
